// The shipped sample pack read by the local loader, as the desktop client reads it: every table
// of both languages arrives through the manifest, added at once or loaded lazily by Preload,
// without a single warning or error line, and the text tables read back as their sources give
// them (the other rows: shipped_pack_rows_test.cpp).

#include "data/storage/storage_data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/storage/storage.h"
#include "data/storage/testing/shipped_pack_load.h"
#include "data/tables/text_tables.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Data;
using ORV::Data::Testing::Describe;
using ORV::Data::Testing::Load;
using ORV::Data::Testing::LoadPack;
using ORV::Data::Testing::kLoads;

// Loads the shipped pack through LoadPack, which returns the store and fills the two vectors
// handed to it with failures and log complaints, then reads the store through its accessors. One
// test only asks that each table is there, one compares the dump with the registry, and one
// compares texts and language rows with fixed values. Describe puts the language and the kind of
// load into the failure messages, since the same checks run for several loads.
TEST(ShippedPackStore, EveryTableOfBothLanguagesLoadsWithoutAComplaint) {
    for (const Load& load : kLoads) {
        std::vector<std::string> failures;
        std::vector<Platform::LogLine> complaints;
        const auto storage = LoadPack(load, failures, complaints);
        EXPECT_EQ(failures, std::vector<std::string>{}) << Describe(load);
        for (const Platform::LogLine& line : complaints) ADD_FAILURE() << Describe(load) << ": " << line.Text;
        // The inequality holds when the left side equals Lazy: a lazy store must hold the manifest
        // it loads from, and a store filled at once must hold none.
        ASSERT_NE(storage->GetConfigFile() != nullptr, !load.Lazy) << Describe(load);
#define CB_EXPECT_TABLE(Accessor, ...) EXPECT_NE(storage->Accessor(), nullptr) << Describe(load) << " " #Accessor;
        // Both arguments are the same macro because the check is the same for either kind of
        // table. Calling the accessor is also what makes a lazy store load a table not yet read.
        CB_CONTENT_TABLES(CB_EXPECT_TABLE, CB_EXPECT_TABLE)
#undef CB_EXPECT_TABLE
    }
}

TEST(ShippedPackStore, TheDumpLogsEveryTableAsJsonInRegistryOrder) {
    std::vector<std::string> failures;
    std::vector<Platform::LogLine> complaints;
    const auto storage = LoadPack({"en", true}, failures, complaints);
    // The capture starts after the load, so the line count below covers the dump alone.
    Platform::LogCapture log;
    storage->Dump();
    const std::vector<std::string> lines = log.Texts();
    ASSERT_EQ(lines.size(), storage->Types().size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string prefix = "[storage] " + std::string(storage->Types()[i].Accessor) + " = ";
        // Searching backwards from position 0 can match only at the start of the line, so 0 means
        // that the line begins with the prefix.
        ASSERT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
        const auto json = nlohmann::json::parse(lines[i].substr(prefix.size()));
        EXPECT_EQ(json.is_object(), true) << lines[i];
    }
    // Adding 2 to the position of the equals sign skips it and the space after it, leaving the
    // JSON. Rows are keyed by their id written as text.
    EXPECT_EQ(nlohmann::json::parse(lines[1].substr(lines[1].find('=') + 2))["1"]["Code"], "linux");
}

TEST(ShippedPackStore, TextTablesReadAsTheirSources) {
    struct Texts {
        const char* Language;
        const char* NetworkError;
        const char* Time;
        const char* TwoLines;
    } cases[] = {
        {"ru", "Связь с боем потеряна", "1д 2ч ", "Не удалось сохранить согласие.\nПопробуйте ещё раз."},
        {"en", "The connection to the battle was lost", "1d 2h ", "Your consent could not be saved.\nPlease try again."},
    };
    for (const Texts& c : cases) {
        for (const bool lazy : {false, true}) {
            const Load load{c.Language, lazy};
            std::vector<std::string> failures;
            std::vector<Platform::LogLine> complaints;
            const auto storage = LoadPack(load, failures, complaints);
            EXPECT_EQ(storage->GetBattleErrorDescription(BattleErrorType::ConnectionError), c.NetworkError) << Describe(load);
            EXPECT_EQ(storage->GetFormattedTime(Platform::TimeSpan(1, 2, 3, 0)), c.Time) << Describe(load);
            EXPECT_EQ(storage->GetPhrase("GdprError_PopupDescription"), c.TwoLines) << Describe(load);
            // A missing phrase would give the default "---", where the search finds nothing, so 0
            // proves both that the phrase exists and that it starts with its placeholder.
            EXPECT_EQ(storage->GetPhrase("BattlePass_tmp_10", "---").find("{0}"), 0u) << Describe(load);

            const auto* languages = storage->Languages();
            ASSERT_NE(languages, nullptr);
            ASSERT_EQ(languages->Ids(), (std::vector<int>{1, 2})) << Describe(load);
            EXPECT_EQ(languages->Find(1)->Language, "ru");
            EXPECT_EQ(languages->Find(2)->Language, "en");
            EXPECT_TRUE(languages->Find(2)->IsReady);
            EXPECT_EQ(storage->LanguageTitles(), (std::vector<std::string>{"Русский", "English"}));
        }
    }
}

}  // namespace
