/*
 * Keeps one slot per content table beside a list of type records, both indexed by the TableId
 * value. Table bytes are decoded, matched to a type by identifier, checked for fit and handed to
 * that table's slot, after caches derived from the table are dropped. Reads go through Access,
 * which has the manager load an absent table when a manifest is set. The manager calls back into
 * AddFileBinary on the same store, so a plain getter can read a file and throw. Phrases, sorted
 * leagues and dotted paths are looked up on top of these tables, with fallbacks for what they
 * can't find.
 */
#include "data/storage/storage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/amf/amf.h"
#include "core/env/build_config.h"
#include "core/env/formula_manager.h"
#include "core/utils/platform_utils.h"
#include "data/content/content_row.h"
#include "data/storage/config_file.h"
#include "data/storage/internal/storage_slots.h"
#include "data/storage/storage_data_manager.h"
#include "data/storage/table_keys.h"
#include "data/tables/app_settings.h"
#include "data/tables/battle_pass_season.h"
#include "data/tables/battle_pass_settings.h"
#include "data/tables/battle_tables.h"
#include "data/tables/bots.h"
#include "data/tables/card_rarity.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "data/tables/castle_settings.h"
#include "data/tables/game_settings.h"
#include "data/tables/league_settings.h"
#include "data/tables/leagues.h"
#include "data/tables/bonuses.h"
#include "data/tables/daily_rewards.h"
#include "data/tables/lootboxes.h"
#include "data/tables/mailing.h"
#include "data/tables/mobile_bank.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/money_type.h"
#include "data/tables/offers.h"
#include "data/tables/offers_settings.h"
#include "data/tables/pending_rows.h"
#include "data/tables/platforms.h"
#include "data/tables/quest.h"
#include "data/tables/quest_settings.h"
#include "data/tables/quest_types.h"
#include "data/tables/skills.h"
#include "data/tables/effect_cells.h"
#include "data/tables/test_table.h"
#include "data/tables/text_tables.h"
#include "platform/log/log.h"

namespace ORV::Data {
namespace {

// Without debug the log calls below are compiled out, but callers still build the string they
// pass.
constexpr bool kDebug = Project::BuildConfig::IsDebugEnabled();

void DebugInfo(const std::string& line) {
    if constexpr (kDebug) Platform::Log::Info(line);
}
void DebugError(const std::string& line) {
    if constexpr (kDebug) Platform::Log::Error(line);
}

}  // namespace

// The ingestion itself, with the store's context for unknown-tag lines.
struct IngestScope {
    std::string_view& File;
    std::string& Row;
    IngestScope(std::string_view& file, std::string& row, std::string_view name) : File(file), Row(row) {
        File = name;
    }
    // Runs on a throw as well, so a refused file doesn't stay named as the one being ingested. The
    // context is emptied, not restored, so a scope must not be opened inside another on the same
    // store.
    ~IngestScope() {
        File = {};
        Row.clear();
    }
};

Storage::Storage() {
// Pushes one type and one slot together. The rest of the class indexes both vectors by TableId, so
// a push to one without the other, or a registry order that differs from TableId, would shift the
// tables. The assert ties the row type to its table but doesn't check that order.
#define CB_STORAGE_ID_SLOT(Accessor, identifier, Row, value, caption)                                    \
    static_assert(ServerData::Row::Table == TableId::Accessor, "row type names another table");         \
    _types.push_back(TypeInfo{identifier, #Accessor, "_" #Accessor, #Row, false, caption, Objects::Accessor}); \
    _slots.push_back(MakeIdSlot<ServerData::Row>());
// A single-row table has no caption or Objects value, and its true flag makes lookups by row id
// refuse it.
#define CB_STORAGE_SINGLE_SLOT(Accessor, identifier, Row)                                                \
    static_assert(ServerData::Row::Table == TableId::Accessor, "row type names another table");         \
    _types.push_back(TypeInfo{identifier, #Accessor, "_" #Accessor, #Row, true, {}, std::nullopt});        \
    _slots.push_back(MakeSingleSlot<ServerData::Row>());
    CB_CONTENT_TABLES(CB_STORAGE_ID_SLOT, CB_STORAGE_SINGLE_SLOT)
#undef CB_STORAGE_ID_SLOT
#undef CB_STORAGE_SINGLE_SLOT
    for (TypeInfo& type : _types) {
        // Field names start lower case, as the registry spells them ("_moneyTypes").
        std::string* owned = &_fieldNames.emplace_back("_" + std::string(type.Accessor));
        (*owned)[1] = static_cast<char>(std::tolower(static_cast<unsigned char>((*owned)[1])));
        // The view points into _fieldNames, a deque, because adding at its end leaves earlier
        // strings where they are. A vector would move them as it grows, and views of short names
        // held inside the string object would dangle.
        type.FieldName = *owned;
    }
}

// Defaulted here, where Slot is a complete type; unique_ptr<Slot> can't be destroyed where Slot is
// just declared, as in the header.
Storage::~Storage() = default;

// Get() returns an untyped pointer. The cast holds because the constructor made this table's slot
// from the same Row, so the two macro sets must stay in step.
#define CB_STORAGE_ID_ACCESSOR_DEF(Accessor, identifier, Row, ...)           \
    const ContentTable<ServerData::Row>* Storage::Accessor() {               \
        return static_cast<const ContentTable<ServerData::Row>*>(Access(TableId::Accessor).Get()); \
    }
#define CB_STORAGE_SINGLE_ACCESSOR_DEF(Accessor, identifier, Row)          \
    const ServerData::Row* Storage::Accessor() {                            \
        return static_cast<const ServerData::Row*>(Access(TableId::Accessor).Get()); \
    }
CB_CONTENT_TABLES(CB_STORAGE_ID_ACCESSOR_DEF, CB_STORAGE_SINGLE_ACCESSOR_DEF)
#undef CB_STORAGE_ID_ACCESSOR_DEF
#undef CB_STORAGE_SINGLE_ACCESSOR_DEF

void Storage::SetConfigFile(std::shared_ptr<ConfigFile> config, std::shared_ptr<IStorageDataManager> manager) {
    // Lazy loading needs both pointers: with either one null, LoadTemplate does nothing and absent
    // tables stay absent.
    _config = std::move(config);
    _manager = std::move(manager);
}

// Plain index without a range check or a load; use Access when the table may still have to be
// read.
Storage::Slot& Storage::SlotOf(TableId table) { return *_slots[static_cast<std::size_t>(table)]; }

// The slot reference survives the load, because ingestion fills the existing slot and _slots
// doesn't grow after construction. A load that throws passes through to the caller. If the table
// is still absent afterwards, the next access tries again.
Storage::Slot& Storage::Access(TableId table) {
    Slot& slot = SlotOf(table);
    if (!slot.Present() && _config) LoadTemplate(_types[static_cast<std::size_t>(table)].Identifier);
    return slot;
}

// Goes through Access, so a reader that knows just the ContentSource interface triggers lazy
// loading too. The caller must cast to the type the table's accessor returns.
const void* Storage::TableAt(TableId table) { return Access(table).Get(); }

std::shared_ptr<const void> Storage::SingleShared(TableId table) { return Access(table).Share(); }

// Exact, case-sensitive match. Callers subtract _types.data() from the result to get the table's
// index, so it must point into _types and not at a copy.
const Storage::TypeInfo* Storage::FindType(std::string_view identifier) const {
    for (const TypeInfo& type : _types) {
        if (type.Identifier == identifier) return &type;
    }
    return nullptr;
}

void Storage::AddFileBinary(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    Amf amf;
    // Decode reports the bytes it used, negative on failure. An empty file takes the same failure
    // path without calling it.
    const std::int32_t used = bytes.empty() ? -1 : amf.Decode(bytes.data(), bytes.size());
    if (used < 0) throw ContentError("Table file " + std::string(fileName) + " is no AMF3 value");
    // Leftover bytes mean a damaged or wrongly joined file: a 10-byte value in a 12-byte file is
    // refused with "2 bytes after its value".
    if (static_cast<std::size_t>(used) != bytes.size()) {
        throw ContentError("Table file " + std::string(fileName) + " has " + std::to_string(bytes.size() - used) +
                           " bytes after its value");
    }
    AddFileBinary(fileName, amf);
}

void Storage::AddFileBinary(std::string_view fileName, const Amf& amf) {
    const TypeInfo* type = FindType(fileName);
    if (type == nullptr) {
        DebugInfo("Storage type for file " + std::string(fileName) + " not found");
        return;
    }
    const auto index = static_cast<std::size_t>(type - _types.data());
    IngestScope scope(_ingestingFile, _ingestingRow, type->Identifier);
    // A newer file of these tables must not leave stale texts or league order behind.
    if (index == static_cast<std::size_t>(TableId::Phrases)) {
        _phrasesCache.clear();
        _phrasesCached = false;
    }
    // The cached order holds pointers to league rows, so it can't outlive a change of that table.
    if (index == static_cast<std::size_t>(TableId::Leagues)) _sortedLeagues.reset();
    if (!RowsFitTable(type->Identifier, amf)) {
        throw ContentError("Table file " + std::string(fileName) + " holds no key its rows read: not a " +
                           std::string(type->Identifier) + " table");
    }
    _slots[index]->Ingest(*this, type->Identifier, amf);
}

// A name the manifest doesn't list returns quietly and leaves the table absent; a listed file that
// can't be loaded throws from the manager.
void Storage::LoadTemplate(std::string_view name) {
    if (!_config || !_manager) return;
    const FileInfo* entry = _config->GetTemplate(name);
    if (entry != nullptr) _manager->AddTemplate(*this, *entry);
}

// The handler is taken by value so that the coroutine frame owns it between frames. The store
// itself is not kept alive, so it must outlive the routine.
Platform::Engine::Routine Storage::Preload(ErrorHandler onError) {
    for (int i = 0; i < TableCount; ++i) {
        try {
            Access(static_cast<TableId>(i));
        } catch (const std::exception& error) {
            if (onError) onError(error);
            // Ending here also skips CheckContent, which expects the tables to be in.
            co_return;
        }
        co_yield Platform::Engine::NextFrame();
    }
    CheckContent();
}

std::vector<ContentProblem> Storage::CheckContent() {
    Project::FormulaManager formulas;
    // Not owning: the manager lives only for this call.
    formulas.SetStorage(std::shared_ptr<IStorage>(std::shared_ptr<void>(), this));
    std::vector<ContentProblem> problems = CheckBattleContent(*this, formulas);
    LogContentProblems(problems, _loggedProblems);
    return problems;
}

void Storage::PrepareSpecialContent() { _sortedLeagues.reset(); }

void Storage::Dump() {
    for (int i = 0; i < TableCount; ++i) {
        const Slot& slot = Access(static_cast<TableId>(i));
        // The replace handler swaps invalid UTF-8 for a substitute character; the default one
        // would throw and end the dump at the first bad text.
        Platform::Log::Info("[storage] " + std::string(_types[static_cast<std::size_t>(i)].Accessor) + " = " +
                            slot.Json().dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

std::vector<std::string> Storage::LanguageTitles() {
    std::vector<std::string> titles;
    if (const auto* rows = Languages()) {
        for (const auto& row : *rows) titles.push_back(row.Title);
    }
    return titles;
}

std::string Storage::GetPhrase(std::string_view code, std::string_view defaultValue) {
    // An empty code wins over defaultValue, so the caller's default isn't used here.
    if (code.empty()) return "EMPTY_CODE";
    if (!_phrasesCached) {
        // On a lazy store this call may ingest the phrases file, which clears the cache. That
        // happens before the loop starts filling it.
        if (const auto* phrases = Phrases()) {
            for (const ServerData::Phrases& row : *phrases) {
                // emplace keeps the first row when a code occurs twice.
                _phrasesCache.emplace(row.Code, Schema::ReplaceLineBreaks(row.Title));
            }
            // An absent or empty table isn't remembered as cached, so phrases that arrive later
            // are picked up by the next call.
            _phrasesCached = !_phrasesCache.empty();
        }
    }
    const auto it = _phrasesCache.find(std::string(code));
    if (it != _phrasesCache.end()) return it->second;
    // Reached when the code has no row; a row with an empty title is returned as it is. Without a
    // default, the code "shop" shows as "!shop!", which makes the gap visible on screen.
    if (!defaultValue.empty()) return std::string(defaultValue);
    return std::string("!").append(code).append("!");
}

// Shows the larger units and drops the small ones: minutes appear below one day, seconds below one
// hour. One day and no hours gives "1d 0h ", since hours follow any nonzero day count.
std::string Storage::GetFormattedTime(Platform::TimeSpan span) {
    const int days = span.Days();
    const int hours = span.Hours();
    const auto twoDigits = [](int value) { return (value < 10 && value >= 0 ? "0" : "") + std::to_string(value); };
    std::string text;
    if (days >= 1) text += std::to_string(days) + GetPhrase("localized_time_d") + " ";
    if (hours > 0 || days != 0) text += std::to_string(hours) + GetPhrase("localized_time_h") + " ";
    if (days == 0) {
        text += twoDigits(span.Minutes()) + GetPhrase("localized_time_m");
        // Separates minutes from the seconds that follow. With hours present no seconds come, so
        // "2h 03m" ends without the trailing space the other forms have.
        if (hours == 0) text += " ";
    }
    if (days == 0 && hours == 0) text += twoDigits(span.Seconds()) + GetPhrase("localized_time_s") + " ";
    return text;
}

std::string Storage::GetBattleErrorDescription(BattleErrorType cause) {
    switch (cause) {
        case BattleErrorType::CoopMatchingError: return GetPhrase("Coop_matching_error");
        case BattleErrorType::BackgroundLimit: return GetPhrase("battle_background_time_limit_reached");
        case BattleErrorType::CollapseLimit: return GetPhrase("cooppvp_collapse_limit_reached");
        // Unknown and ConnectionError both end here.
        default: return GetPhrase("battle_network_error");
    }
}

ContentValue Storage::GetPropertyValue(const ServerData::ContentEntity& object, std::string_view name) {
    std::optional<ContentValue> value = object.GetMember(name);
    return value ? *value : ContentValue{};
}

// Failures of a lazy load are caught here as well, so a broken table file reads as null through a
// path while the table's accessor would throw.
ContentValue Storage::GetValue(std::string_view path) {
    try {
        return GetValueOrThrow(path);
    } catch (const std::exception& error) {
        DebugError("#storage# " + std::string(error.what()));
        return {};
    }
}

ContentValue Storage::GetValueOrThrow(std::string_view path) {
    std::vector<std::string_view> parts;
    // Cuts at each dot and keeps empty parts: "a.7.b" gives "a", "7", "b", and "a..b" gives an
    // empty row id, which is refused below.
    for (std::size_t from = 0;;) {
        const std::size_t dot = path.find('.', from);
        parts.push_back(path.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    // A table name alone has no value; two parts are enough and yield the row itself.
    if (parts.size() < 2) return {};
    const std::string whole(path);
    const TypeInfo* type = FindType(parts[0]);
    if (type == nullptr) {
        DebugError("#storage# Dictionary " + std::string(parts[0]) + " not found at " + whole);
        return {};
    }
    const auto table = static_cast<TableId>(type - _types.data());
    if (!SlotOf(table).Present()) {
        DebugInfo("#storage# Try init dictionary " + std::string(parts[0]) + " at " + whole);
        if (_config) LoadTemplate(parts[0]);
        // Checked again because the load may have found no manifest entry, or there may be no
        // manifest.
        if (!SlotOf(table).Present()) {
            DebugError("#storage# Dictionary " + std::string(parts[0]) + " not initialized at " + whole);
            return {};
        }
    }
    std::int32_t id = 0;
    // The whole part must be a number: "12x" stops before the x, and a value beyond 32 bits
    // reports an error, so both throw.
    const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), id);
    if (parts[1].empty() || error != std::errc() || end != parts[1].data() + parts[1].size()) {
        throw ContentError("Row id \"" + std::string(parts[1]) + "\" is no integer at " + whole);
    }
    if (type->IsSingle) throw ContentError("Dictionary " + std::string(parts[0]) + " is a single row at " + whole);
    const ServerData::ContentEntity* row = SlotOf(table).FindRow(id);
    if (row == nullptr) {
        DebugError("#storage# Entry #" + std::string(parts[1]) + " not found into dictionary " + std::string(parts[0]) +
                   " at " + whole);
        return {};
    }
    // The walk starts at the row and replaces current with one member per part, so a further part
    // needs current to be a record. In "t.7.A.B", A must hold a record and B may be a plain value.
    ContentValue current = row;
    std::string trail = std::string(parts[0]) + "." + std::string(parts[1]);
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const auto* record = std::get_if<const ServerData::ContentEntity*>(&current);
        if (record == nullptr || *record == nullptr) {
            throw ContentError("Value at " + trail + " has no member [" + std::string(parts[i]) + "] in " + whole);
        }
        current = GetPropertyValue(**record, parts[i]);
        // A null member ends the walk with null, even when more parts follow; going deeper into a
        // plain value throws instead.
        if (IsNull(current)) {
            DebugError("#storage# Key [" + std::string(parts[i]) + "] not found at " + trail);
            return {};
        }
        trail += "." + std::string(parts[i]);
    }
    return current;
}

namespace {

// Numbers as they are, an enumeration as its number, flags as 1 and 0, text parsed; nullopt
// (with the reason) for anything else.
std::optional<double> NumberOf(const ContentValue& value, std::string& why) {
    if (const auto* v = std::get_if<std::int32_t>(&value)) return *v;
    if (const auto* v = std::get_if<float>(&value)) return *v;
    if (const auto* v = std::get_if<bool>(&value)) return *v ? 1.0 : 0.0;
    if (const auto* v = std::get_if<EnumValue>(&value)) return v->Value;
    if (const auto* v = std::get_if<std::string>(&value)) {
        double parsed = 0;
        // std::from_chars accepts neither leading spaces nor a plus sign, so both are skipped by
        // hand: " +12.5" parses as 12.5.
        const char* first = v->data();
        const char* last = v->data() + v->size();
        while (first != last && *first == ' ') ++first;
        if (first != last && *first == '+') ++first;
        const auto [end, error] = std::from_chars(first, last, parsed);
        // The text must be used up to its end, so "12 " and "12px" are no numbers.
        if (first != last && error == std::errc() && end == last) return parsed;
        why = "text \"" + *v + "\" is no number";
        return std::nullopt;
    }
    why = "value is no number";
    return std::nullopt;
}

}  // namespace

std::int32_t Storage::IntValueByPath(std::string_view path, std::int32_t defaultValue) {
    const ContentValue value = GetValue(path);
    if (IsNull(value)) return defaultValue;
    std::string why;
    const std::optional<double> number = NumberOf(value, why);
    // Parsed text can be "inf" or "nan", which have no integer form and lead to the default.
    if (number && std::isfinite(*number)) {
        // With the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5
        // gives 4. The range is tested on the double because casting a value outside it is
        // undefined.
        const double rounded = std::nearbyint(*number);
        if (rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(rounded);
        }
        why = "value is out of the integer range";
    }
    DebugError("#storage# " + why + " at " + std::string(path));
    return defaultValue;
}

float Storage::FloatValueByPath(std::string_view path, float defaultValue) {
    const ContentValue value = GetValue(path);
    if (IsNull(value)) return defaultValue;
    std::string why;
    const std::optional<double> number = NumberOf(value, why);
    if (number) return static_cast<float>(*number);
    DebugError("#storage# " + why + " at " + std::string(path));
    return defaultValue;
}

const std::vector<const ServerData::Leagues*>& Storage::SortedLeagues() {
    if (!_sortedLeagues) {
        // Leagues() runs before the assignment. If it loads the table, the reset done by that
        // ingestion comes first and the new order is kept.
        _sortedLeagues = ServerData::Leagues::SortByRating(Leagues());
    }
    return *_sortedLeagues;
}

// Depends on the ascending order. With ratings 100, 200 and 300, a rating of 150 finds the 200
// league, and 350 passes the end and gets the 300 one.
const ServerData::Leagues* Storage::FindLeagueByRating(std::int32_t rating) {
    const auto& sorted = SortedLeagues();
    for (const ServerData::Leagues* league : sorted) {
        if (league->Rating >= rating) return league;
    }
    return sorted.empty() ? nullptr : sorted.back();
}

const ServerData::Leagues* Storage::FindLeagueByCardId(std::int32_t cardId) {
    const auto& sorted = SortedLeagues();
    for (const ServerData::Leagues* league : sorted) {
        if (league->_Cards.Contains(cardId)) return league;
    }
    // A card found in no league also gets the highest league, so a non-null result doesn't prove a
    // match.
    return sorted.empty() ? nullptr : sorted.back();
}

// Takes the first entry at or above the level, so Levels must be listed in ascending order. With
// entries for 1, 5 and 10, level 3 gets the Hp of 5 and level 12 that of 10. Without settings the
// result is 0.
std::int32_t Storage::CastleHPForLevel(std::int32_t level) {
    const ServerData::CastleSettings* settings = CastleSettings();
    if (settings == nullptr || settings->Levels.empty()) return 0;
    for (const auto& entry : settings->Levels) {
        if (entry->Level >= level) return entry->Hp;
    }
    return settings->Levels.back()->Hp;
}

const ServerData::Platforms* Storage::GetCurrentPlatform() {
    const auto* platforms = Platforms();
    if (platforms == nullptr) return nullptr;
    const std::string running = Project::Utils::GetPlatformName();
    for (const ServerData::Platforms& row : *platforms) {
        // Compared with letter case, and the first matching row wins.
        if (row.Code == running) return &row;
    }
    return nullptr;
}

void Storage::SetIngestingRow(std::string row) { _ingestingRow = std::move(row); }

void Storage::NoteUnknownTag(std::string_view field, std::string_view tag) {
    if (_ingestingFile.empty()) {
        // Outside an ingestion there is no file or row to name. The qualified name picks the free
        // function, which this method would otherwise hide.
        ORV::Data::NoteUnknownTag(nullptr, field, tag);
        return;
    }
    std::string place = std::string(_ingestingFile) + "[" + _ingestingRow + "]";
    // The key leaves out the tag, so a field of one row, say "file[7].Field", is logged once even
    // if a later file gives it a different unknown tag.
    std::string key = place + "." + std::string(field);
    if (!_notedTags.insert(std::move(key)).second) return;
    Platform::Log::Error("Unknown choice \"" + std::string(tag) + "\" of " + std::string(field) + " in " + place);
}

}  // namespace ORV::Data
