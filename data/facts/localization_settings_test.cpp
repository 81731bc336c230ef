// The editor's localization import settings load from their asset fields and dump back the same.

#include "data/facts/localization_settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace ORV::Data {
namespace {

// The English entry has no "Icon", which checks that a missing field keeps its default, here an
// empty path, without failing the record.
TEST(LocalizationSettingsTest, ReadsItsListsAndDumpsWhatItRead) {
    const auto fields = nlohmann::json::parse(R"({
        "Languages": [{"Name": "Russian", "TableCode": "ru", "Icon": "Flags/ru"}, {"Name": "English", "TableCode": "en"}],
        "TableId": "sheet-1", "Sheets": [{"Name": "Texts", "Id": "0"}, {"Name": "Phrases", "Id": "12"}],
        "SaveFolder": "Content/Localization", "UrlPattern": "https://sheets.example/{0}/export?gid={1}"})");
    LocalizationSettings settings;
    settings.ReadFields(fields);
    ASSERT_EQ(settings.Languages.size(), 2u);
    EXPECT_EQ(settings.Languages[0].TableCode, "ru");
    EXPECT_EQ(settings.Languages[0].Icon.Path, "Flags/ru");
    EXPECT_TRUE(settings.Languages[1].Icon.Path.empty());
    ASSERT_EQ(settings.Sheets.size(), 2u);
    EXPECT_EQ(settings.Sheets[1].Id, "12");

    // Comparing two dumps checks the names used by reading and writing: a key spelt differently on
    // one side would lose its value on the way through the second object.
    LocalizationSettings again;
    again.ReadFields(settings.Dump());
    EXPECT_EQ(again.Dump(), settings.Dump());
}

TEST(LocalizationSettingsTest, AFieldOfTheWrongShapeFailsTheAsset) {
    LocalizationSettings settings;
    // An object where a list belongs is refused by ReadRecords with a runtime_error. For the
    // wrongly typed TableId only the fact of throwing is checked, not the exception's type.
    EXPECT_THROW(settings.ReadFields(nlohmann::json::parse(R"({"Sheets": {"Name": "Texts"}})")), std::runtime_error);
    EXPECT_ANY_THROW(settings.ReadFields(nlohmann::json::parse(R"({"TableId": 5})")));
}

}  // namespace
}  // namespace ORV::Data
