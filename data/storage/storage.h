#pragma once
// The content store: one content version of the game configuration, 50 tables built from one
// AMF3 file each (content_list.h gives them in registry order). The loader creates a store, adds
// the files (or gives it a manifest so that tables load on first access), and the shell binds it;
// a reload builds a new store. Rows are read-only for everyone but the file ingestion, which
// updates rows of a table already present in place. Main thread only.
//
// Table files: an id table is an AMF3 array whose keyed part holds the rows in file order (keys
// unread, "id" of each row its id); a single-row table is the row itself.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/content/storage.h"
#include "data/content/content_error.h"
#include "data/content/content_source.h"
#include "data/content/content_value.h"
#include "data/content/table_id.h"
#include "data/tables/battle_content_check.h"
#include "platform/engine/routine.h"
#include "platform/time/time_span.h"

class Amf;

#define CB_STORAGE_DECLARE_ROW(Accessor, identifier, Row, ...) class Row;
namespace ServerData {
CB_CONTENT_TABLES(CB_STORAGE_DECLARE_ROW, CB_STORAGE_DECLARE_ROW)
class ContentEntity;
}  // namespace ServerData
#undef CB_STORAGE_DECLARE_ROW

namespace ORV::Data {

class ConfigFile;
class IStorageDataManager;

enum class BattleErrorType : std::int32_t {
    Unknown = 0,
    CoopMatchingError = 1,
    BackgroundLimit = 2,
    ConnectionError = 3,
    CollapseLimit = 4,
};

class Storage final : public IStorage, public ContentSource {
public:
    struct TypeInfo {
        std::string_view Identifier;
        std::string_view Accessor;
        std::string_view FieldName;
        std::string_view RowType;
        bool IsSingle = false;
        // Designer caption and value of an id table; nothing reads them but tools.
        std::string_view Caption;
        std::optional<Objects> ObjectsValue;
    };
    using ErrorHandler = std::function<void(const std::exception&)>;

    Storage();
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    const std::vector<TypeInfo>& Types() const { return _types; }

    // The manifest that turns lazy loading on, and the loader that reads its files.
    void SetConfigFile(std::shared_ptr<ConfigFile> config, std::shared_ptr<IStorageDataManager> manager);
    const ConfigFile* GetConfigFile() const { return _config.get(); }

    // Decodes the bytes as one AMF3 value and ingests it. Bytes that are no complete AMF3 value
    // throw ContentError and nothing of them is ingested.
    void AddFileBinary(std::string_view fileName, std::span<const std::uint8_t> bytes);
    // Ingests one decoded table file; an unknown identifier is logged and ignored. A file whose
    // rows hold keys but none their row type reads throws ContentError before any row is
    // stored. A row that can't be built throws ContentError after logging; rows stored before
    // it stay.
    void AddFileBinary(std::string_view fileName, const Amf& amf);

    // The table accessors in registry order: an id table, or a single row; loaded first when
    // absent and a manifest is set; null while absent.
    // Languages() is also the core's IStorage::Languages, overridden by the generated accessor.
#define CB_STORAGE_ID_ACCESSOR(Accessor, identifier, Row, ...) const ContentTable<ServerData::Row>* Accessor();
#define CB_STORAGE_SINGLE_ACCESSOR(Accessor, identifier, Row) const ServerData::Row* Accessor();
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
    CB_CONTENT_TABLES(CB_STORAGE_ID_ACCESSOR, CB_STORAGE_SINGLE_ACCESSOR)
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#undef CB_STORAGE_ID_ACCESSOR
#undef CB_STORAGE_SINGLE_ACCESSOR

    // A single row as a shared object, for services that hold it (the shell binds some).
    template <class Row>
    std::shared_ptr<const Row> ShareSingle() {
        return std::static_pointer_cast<const Row>(SingleShared(Row::Table));
    }

    // Asks the manifest for the table's entry and has the loader add its file.
    void LoadTemplate(std::string_view name);
    // Reads every table, one per frame, in registry order; the first failure goes to onError
    // (when given) and ends the walk.
    Platform::Engine::Routine Preload(ErrorHandler onError);
    // Checks the loaded buffs and talents (their formulas evaluated against this store) and logs
    // each problem once over the store's life; Preload and the shipped loader call it once every
    // table is in. The battle's own content check starts from the list it returns.
    std::vector<ContentProblem> CheckContent();
    // Forgets the league order; the shell calls it when it binds a new store.
    void PrepareSpecialContent();
    // Logs every table as "[storage] Accessor = " and its indented JSON.
    void Dump();

    std::string GetPhrase(std::string_view code, std::string_view defaultValue) override;
    using IStorage::GetPhrase;
    // "1d 2h ", "2h 03m", "03m 04s " with the localized unit words.
    std::string GetFormattedTime(Platform::TimeSpan timeSpan);
    std::string GetBattleErrorDescription(BattleErrorType cause);

    // The value at "table.rowId.member...", or null (std::monostate), logged in debug builds;
    // never throws.
    ContentValue GetValue(std::string_view path);
    std::int32_t IntValueByPath(std::string_view path, std::int32_t defaultValue);
    float FloatValueByPath(std::string_view path, float defaultValue) override;
    std::vector<std::string> LanguageTitles() override;
    // The member of that name, letter case ignored; null when there is none or it is null.
    static ContentValue GetPropertyValue(const ServerData::ContentEntity& object, std::string_view name);

    // The leagues by rating ascending, equal ratings in table order; kept until the leagues
    // change or PrepareSpecialContent.
    const std::vector<const ServerData::Leagues*>& SortedLeagues();
    // The first league whose rating is at least the given one; else the highest; null for none.
    const ServerData::Leagues* FindLeagueByRating(std::int32_t rating);
    const ServerData::Leagues* FindMyLeague(std::int32_t ratingMax) { return FindLeagueByRating(ratingMax); }
    const ServerData::Leagues* FindLeagueByCardId(std::int32_t cardId);
    std::int32_t CastleHPForLevel(std::int32_t level);
    // The platforms row of the running platform ("linux" on this build), or null.
    const ServerData::Platforms* GetCurrentPlatform();

    void NoteUnknownTag(std::string_view field, std::string_view tag) override;
    // The row being ingested, for the unknown-tag lines.
    void SetIngestingRow(std::string row);

    struct Slot;

protected:
    const void* TableAt(TableId table) override;

private:
    Slot& SlotOf(TableId table);
    Slot& Access(TableId table);
    std::shared_ptr<const void> SingleShared(TableId table);
    const TypeInfo* FindType(std::string_view identifier) const;
    ContentValue GetValueOrThrow(std::string_view path);

    std::vector<TypeInfo> _types;
    std::deque<std::string> _fieldNames;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::shared_ptr<ConfigFile> _config;
    std::shared_ptr<IStorageDataManager> _manager;
    std::unordered_map<std::string, std::string> _phrasesCache;
    bool _phrasesCached = false;
    std::optional<std::vector<const ServerData::Leagues*>> _sortedLeagues;
    // Where the ingestion is, for the unknown-tag lines, and what was reported already.
    std::string_view _ingestingFile;
    std::string _ingestingRow;
    std::set<std::string, std::less<>> _notedTags;
    std::set<std::string, std::less<>> _loggedProblems;
};

}  // namespace ORV::Data
