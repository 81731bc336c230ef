// The sample pack as it ships: every table in every language, the compiled files the same as
// what their sources compile to today and decoding back to the source values, the manifests'
// MD5s, the phrases the code looks up, and the references between rows. Rows that a later table
// adds are covered by the same walks; a new reference key is one line of kReferences.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/amf/amf.h"
#include "core/utils/md5.h"
#include "data/sources/content_tables.h"
#include "tools/content/pack_compiler.h"
#include "data/sources/table_compiler.h"

namespace Tools::Content {

using ORV::Data::Sources::FindTable;
using ORV::Data::Sources::ParseDate;
using ORV::Data::Sources::TableShape;
using ORV::Data::Sources::Tables;
namespace {

using Json = nlohmann::ordered_json;

// The build sets both folders through macros. Sources lie at LANG/<table>.json; the pack has
// LANG/<table>.amf, with the manifests beside the language folders.
const std::filesystem::path kSource = CB_CONTENT_SOURCE_DIR;
const std::filesystem::path kPack = CB_CONTENT_PACK_DIR;
// The tests loop over this list. A new language has to be added here and to the folder names that
// the first test expects.
const char* const kLanguages[] = {"ru", "en"};

// A file that cannot be opened gives an empty vector, not an error; the callers notice it when the
// bytes are compared or decoded.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The ordered JSON type keeps keys as they stand in the file, which Difference needs to check
// their order. A missing or malformed source makes the parser throw, and the test fails.
Json ReadSource(std::string_view language, std::string_view table) {
    std::ifstream stream(kSource / language / (std::string(table) + ".json"));
    return Json::parse(stream);
}

// Compares a source value with its decoded file value, independently of the compiler; gives the
// path of the first difference, or nothing.
std::optional<std::string> Difference(const Json& source, const Amf& value, const std::string& path) {
    // Puts the place in front of the fault: a wrong title in the fourth row reads "$[3].title: not
    // the same text".
    auto differs = [&](const std::string& what) { return std::optional<std::string>(path + ": " + what); };
    switch (source.type()) {
        case Json::value_t::null:
            return value.GetAmfType() == Amf::AmfType::Null ? std::nullopt : differs("not null");
        case Json::value_t::boolean: {
            // AMF has a type of its own for each of the two flags, so comparing types compares the
            // values.
            auto expected = source.get<bool>() ? Amf::AmfType::True : Amf::AmfType::False;
            return value.GetAmfType() == expected ? std::nullopt : differs("not the same flag");
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            const double number = source.get<double>();
            // An AMF3 integer has 29 bits including the sign. A whole number inside the range must
            // come back as Integer and one outside it as Double: 268435455 still fits, 268435456
            // does not.
            const bool wire = number >= Amf::AMF_F3_MIN_INT && number <= Amf::AMF_F3_MAX_INT;
            const auto expected = wire ? Amf::AmfType::Integer : Amf::AmfType::Double;
            if (value.GetAmfType() != expected || value.DoubleValue() != number) return differs("not the same number");
            return std::nullopt;
        }
        case Json::value_t::number_float:
            // A source number with a fraction or an exponent, 2.0 included, must stay a Double
            // even when its value is whole. The comparison is exact because a double passes
            // through the file unchanged.
            if (value.GetAmfType() != Amf::AmfType::Double || value.DoubleValue() != source.get<double>()) {
                return differs("not the same number");
            }
            return std::nullopt;
        case Json::value_t::string:
            return value.IsString() && value.StringValue() == source.get<std::string>() ? std::nullopt
                                                                                       : differs("not the same text");
        case Json::value_t::array: {
            // A list may have no text keys at all, and its length must match before the loop below
            // indexes into the value.
            if (!value.IsArray() || value.AssocSize() != 0 || value.IndexedSize() != source.size()) {
                return differs("not a dense list of the same length");
            }
            for (std::size_t i = 0; i < source.size(); ++i) {
                // The first difference found below ends the walk and is handed up unchanged, since
                // its path is already complete.
                if (auto found = Difference(source[i], value[static_cast<int>(i)], path + "[" + std::to_string(i) + "]")) {
                    return found;
                }
            }
            return std::nullopt;
        }
        case Json::value_t::object: {
            // An object with "$date" stands for one moment, not for a keyed array, so it has to be
            // caught before the general case. The seconds are expected as Double even where they
            // would fit an Integer, and a text that ParseDate cannot read counts as a difference.
            if (source.contains("$date")) {
                const auto seconds = ParseDate(source["$date"].get<std::string>());
                return value.GetAmfType() == Amf::AmfType::Double && seconds && value.DoubleValue() == *seconds
                           ? std::nullopt
                           : differs("not the date");
            }
            // An empty object passes as an array with both parts empty, the same form that an
            // empty list takes.
            if (!value.IsArray() || value.IndexedSize() != 0 || value.AssocSize() != source.size()) {
                return differs("not a keyed array with the same keys");
            }
            // Walks both sides in step; the equal sizes checked above keep the iterator from
            // running past the end. Order counts: source keys a, b against stored b, a gives "key
            // a is not in its place".
            auto item = value.begin();
            for (const auto& [key, child] : source.items()) {
                if ((*item).Key != key) return differs("key " + key + " is not in its place");
                if (auto found = Difference(child, (*item).Value, path + "." + key)) return found;
                ++item;
            }
            return std::nullopt;
        }
        default: return differs("unexpected source value");
    }
}

// Takes the registry as the list of what must exist, so a newly registered table fails here until
// each language has a source for it.
TEST(ShippedPack, EveryTableHasASourceInEveryLanguageAndTheLanguagesHoldTheSameRows) {
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(kSource)) {
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    }
    // Compares the whole set, so a stray folder among the sources fails as much as a missing
    // language.
    EXPECT_THAT(folders, ::testing::UnorderedElementsAre("ru", "en"));
    for (const auto& table : Tables()) {
        std::map<std::string, std::vector<std::int64_t>> ids;
        for (const char* language : kLanguages) {
            const auto file = kSource / language / (std::string(table.Identifier) + ".json");
            // Stops the test here, because reading the missing file below would only end in a
            // parser exception.
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            // A single-row table has no list of rows to compare; both id lists stay empty and
            // match.
            if (table.Shape != TableShape::Rows) continue;
            // Ids are kept in file order with repeats, so 1, 2 in one language and 2, 1 in the
            // other is a failure, not just a missing row.
            for (const auto& row : ReadSource(language, table.Identifier)) ids[language].push_back(row["id"].get<std::int64_t>());
        }
        EXPECT_EQ(ids["ru"], ids["en"]) << table.Identifier;
    }
}

// Two separate proofs: the shipped bytes equal a fresh compile, and the same bytes decode to the
// source values. The second would catch a compiler fault that the first repeats on both sides.
TEST(ShippedPack, FilesAreWhatTheSourcesCompileToAndDecodeToTheSourceValues) {
    for (const char* language : kLanguages) {
        const CompiledLanguage pack = CompileLanguage(kSource, language);
        EXPECT_EQ(ReadBytes(kPack / pack.Manifest.Path), pack.Manifest.Bytes) << pack.Manifest.Path;
        for (const auto& file : pack.Tables) {
            const std::vector<std::uint8_t> shipped = ReadBytes(kPack / file.Path);
            EXPECT_EQ(shipped, file.Bytes) << file.Path << " is out of date";

            // "ru/phrases.amf" gives "phrases", the name that finds both the source and the
            // registry entry.
            const std::string identifier = std::filesystem::path(file.Path).stem().string();
            const Json source = ReadSource(language, identifier);
            Amf decoded;
            // The byte count must equal the file size, so bytes left over after the value fail as
            // well.
            ASSERT_EQ(decoded.Decode(shipped.data(), shipped.size()), static_cast<std::int32_t>(shipped.size())) << file.Path;
            // The lookup finds a table because the compiler built the file name from a registry
            // identifier. A single-row file holds the row itself; the other files hold rows keyed
            // by id.
            if (FindTable(identifier)->Shape == TableShape::SingleRow) {
                if (auto found = Difference(source, decoded, "$")) ADD_FAILURE() << file.Path << " " << *found;
                continue;
            }
            ASSERT_TRUE(decoded.IsArray()) << file.Path;
            EXPECT_EQ(decoded.IndexedSize(), 0u) << file.Path;
            // Has to stop the test on a mismatch, since the loop advances the decoded iterator
            // once for each source row.
            ASSERT_EQ(decoded.AssocSize(), source.size()) << file.Path;
            auto item = decoded.begin();
            for (std::size_t i = 0; i < source.size(); ++i, ++item) {
                // Row i of the source must be entry i of the file, under its id as text: a row
                // with id 7 is stored under "7".
                EXPECT_EQ((*item).Key, std::to_string(source[i]["id"].get<std::int64_t>())) << file.Path;
                if (auto found = Difference(source[i], (*item).Value, "$[" + std::to_string(i) + "]")) {
                    ADD_FAILURE() << file.Path << " " << *found;
                }
            }
        }
    }
}

// Checks the manifest in both directions: each listed file has the stated MD5, and the listed
// names are exactly those in the folder.
TEST(ShippedPack, ManifestsGiveTheMd5OfEveryShippedFile) {
    for (const char* language : kLanguages) {
        const Amf manifest = Amf::Decode(ReadBytes(kPack / ManifestName(language)));
        std::set<std::string> listed;
        for (const auto& item : manifest["templates"]) {
            const std::string path(item.Key);
            listed.insert(path);
            EXPECT_EQ(item.Value.GetString("md5"), ORV::Project::Utils::GetMd5(kPack / path)) << path;
        }
        std::set<std::string> shipped;
        // Takes every entry whatever its extension, so a leftover temporary file in the shipped
        // folder fails the comparison.
        for (const auto& entry : std::filesystem::directory_iterator(kPack / language)) {
            shipped.insert(std::string(language) + "/" + entry.path().filename().string());
        }
        EXPECT_EQ(listed, shipped) << language;
        // The sets could agree while both lack a table, so the count is held against the registry
        // too.
        EXPECT_EQ(listed.size(), Tables().size()) << language;
    }
}

TEST(ShippedPack, PhrasesTheCodeLooksUpExistInEveryLanguage) {
    // Codes that the program looks up by name. A lookup added to the code needs its phrase listed
    // here to be covered.
    const char* const codes[] = {
        "localized_time_d", "localized_time_h", "localized_time_m", "localized_time_s",
        "Coop_matching_error", "battle_background_time_limit_reached", "battle_network_error",
        "cooppvp_collapse_limit_reached", "BattlePass_tmp_10", "BattlePass_tmp_11",
    };
    for (const char* language : kLanguages) {
        std::map<std::string, std::string> phrases;
        for (const auto& row : ReadSource(language, "phrases")) {
            // emplace refuses a code that is already there and keeps the first title, so its flag
            // reveals a repeated code.
            EXPECT_TRUE(phrases.emplace(row["code"].get<std::string>(), row["title"].get<std::string>()).second)
                << language << ": phrase " << row["code"] << " twice";
        }
        for (const char* code : codes) {
            // The index operator adds an empty title for an unknown code, so a missing phrase and
            // a blank one fail alike.
            EXPECT_FALSE(phrases[code].empty()) << language << ": no phrase " << code;
        }
    }
}

// A key of a table's rows that names a row of another table, by id or by its "code". An id of 0
// or an absent key names nothing; "list.key" is the key in each record of the row's list.
struct Reference {
    // Name of the source that holds the key. It may be a list of rows or a single row.
    const char* Table;
    const char* Key;
    // Must be a table of rows, since the test reads an id from each of them.
    const char* Target;
    // Tells how the value is read: Id is one number, IdList a list of numbers, Code one text, and
    // CodeKeys an object whose keys are the codes.
    enum Kind { Id, IdList, Code, CodeKeys } By;
};

constexpr Reference kReferences[] = {
    {"baseSkills", "skills", "skills", Reference::CodeKeys},
    {"tips", "leagueId", "leagues", Reference::Id},
    {"videoSettings", "chestLootbox", "lootboxes", Reference::Id},
    {"videoSettings", "chestBonusLootbox", "lootboxes", Reference::Id},
    {"cards", "cardClass", "cardClasses", Reference::Id},
    {"cards", "cardClassExtra", "cardClasses", Reference::Id},
    {"cards", "cardType2", "cardTypes", Reference::Id},
    {"cards", "mechanicGroups", "cardMechanicGroup", Reference::IdList},
    {"gameSettings", "skillLeagueRating", "skills", Reference::Code},
    {"gameSettings", "skillLeagueRatingMax", "skills", Reference::Code},
    {"gameSettings", "defaultBot", "bots", Reference::Id},
    {"gameSettings", "defaultBotLevel", "botLevels", Reference::Id},
    {"cardBuff", "group", "buffGroup", Reference::IdList},
    {"cardTalents", "group", "talentGroup", Reference::Id},
    {"leagues", "cards", "cards", Reference::IdList},
    {"leagueSettings", "seasonsStartLeague", "leagues", Reference::Id},
    {"quests", "type", "questTypes", Reference::Id},
    {"quests", "bonusId", "bonuses", Reference::Id},
    {"offers", "bonusId", "bonuses", Reference::Id},
    {"mobileBankItems", "bonusBuy", "bonuses", Reference::Id},
    {"mobileBankItems", "bonusFirstBuy", "bonuses", Reference::Id},
    {"leagues", "bots.bot", "bots", Reference::Id},
    {"leagues", "bots.botLevel", "botLevels", Reference::Id},
    {"battlePassSettings", "schedule.seasonId", "battlePassSeason", Reference::Id},
};

// For each entry of kReferences, gathers the ids and codes of the target table, brings the
// referring rows into one flat list, and looks up each value they hold. Both languages are walked,
// since each has sources of its own.
TEST(ShippedPack, EveryReferenceResolves) {
    for (const char* language : kLanguages) {
        for (const auto& reference : kReferences) {
            std::set<std::int64_t> ids;
            std::set<std::string> codes;
            for (const auto& row : ReadSource(language, reference.Target)) {
                ids.insert(row["id"].get<std::int64_t>());
                // Codes are optional in a target. If none of its rows has one, any non-empty Code
                // reference to it fails.
                if (row.contains("code")) codes.insert(row["code"].get<std::string>());
            }
            Json rows = ReadSource(language, reference.Table);
            // A single-row source is an object, and looping over it would visit its fields.
            // Wrapped in a list, it passes through the same loop as the rows of other tables.
            if (!rows.is_array()) rows = Json::array({rows});
            const std::string path = reference.Key;
            // For "bots.botLevel" the dot is at 4, so the list is "bots" and the key "botLevel".
            // Only the first dot splits, so one level of nesting is supported.
            const std::size_t dot = path.find('.');
            const std::string key = dot == std::string::npos ? path : path.substr(dot + 1);
            if (dot != std::string::npos) {
                Json records = Json::array();
                for (const auto& row : rows) {
                    // A row without the list adds no records.
                    for (const auto& record : row.value(path.substr(0, dot), Json::array())) records.push_back(record);
                }
                // From here on the records take the place of the rows, and the checks below need
                // not know about the nesting.
                rows = records;
            }
            for (const auto& row : rows) {
                if (!row.contains(key)) continue;
                const Json& value = row[key];
                // A record without an id of its own shows 0 here, as in "ru/leagues row 0
                // bots.bot".
                const std::string where = std::string(language) + "/" + reference.Table + " row " +
                                          row.value("id", Json(0)).dump() + " " + reference.Key;
                switch (reference.By) {
                    case Reference::Id:
                        // 0 means that the row names nothing, so it is not looked up.
                        if (value != 0) {
                            EXPECT_TRUE(ids.contains(value.get<std::int64_t>())) << where << " = " << value;
                        }
                        break;
                    case Reference::IdList:
                        // Each element is looked up, 0 included; a list that names nothing is
                        // simply empty.
                        for (const auto& id : value) EXPECT_TRUE(ids.contains(id.get<std::int64_t>())) << where << " has " << id;
                        break;
                    case Reference::Code:
                        // The empty text is to a code what 0 is to an id.
                        if (value != "") {
                            EXPECT_TRUE(codes.contains(value.get<std::string>())) << where << " = " << value;
                        }
                        break;
                    case Reference::CodeKeys:
                        // Only the keys are references; the values beside them are not checked
                        // here.
                        for (const auto& [code, _] : value.items()) EXPECT_TRUE(codes.contains(code)) << where << " has " << code;
                        break;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Tools::Content
