/*
 * Answers questions about the keys of raw table data by turning a table identifier into its row
 * type. CB_CONTENT_TABLES expands into a chain of string comparisons, and the first match runs a
 * template against that row type's schema; no match falls through to the neutral answer at the
 * end. In an id table one fitting row is enough for the whole file, while a single-row table is
 * judged as one row.
 */
#include "data/storage/table_keys.h"

#include "core/amf/amf.h"
#include "data/content/content_keys.h"
#include "data/content/table_id.h"
#include "data/tables/app_settings.h"
#include "data/tables/battle_pass_season.h"
#include "data/tables/battle_pass_settings.h"
#include "data/tables/battle_tables.h"
#include "data/tables/bonuses.h"
#include "data/tables/bots.h"
#include "data/tables/card_rarity.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "data/tables/castle_settings.h"
#include "data/tables/daily_rewards.h"
#include "data/tables/effect_cells.h"
#include "data/tables/game_settings.h"
#include "data/tables/league_settings.h"
#include "data/tables/leagues.h"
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
#include "data/tables/test_table.h"
#include "data/tables/text_tables.h"

namespace ORV::Data {
namespace {

template <class Row>
std::vector<std::string> UnknownKeysOf(const Amf& row) {
    Schema::KeyCheck check;
    Schema::CheckKeys<Row>(row, check);
    return std::move(check.Unknown);
}

// Sets anyKey when a key other than "id" turns up and never clears it, so one flag can gather over
// many rows. A row that is not an array fits nothing and leaves the flag alone.
template <class Row>
bool FitsRow(const Amf& row, bool& anyKey) {
    if (!row.IsArray()) return false;
    Schema::KeyCheck check;
    Schema::KeyUse used;
    Schema::MarkKeys<Row>(row, check, used);
    for (const auto& [key, value] : row.Content()) {
        if (key == "id") continue;
        anyKey = true;
        if (used.contains(key)) return true;
    }
    return false;
}

template <class Row>
bool FitsIdTable(const Amf& file) {
    bool anyKey = false;
    for (const auto& [key, row] : file.Content()) {
        if (FitsRow<Row>(row, anyKey)) return true;
    }
    // With no key but "id" seen, nothing contradicts the row type: a file holding only {1: {id:
    // 1}} fits.
    return !anyKey;
}

template <class Row>
bool FitsSingleRow(const Amf& file) {
    bool anyKey = false;
    // FitsRow has to stand on the left, since it fills anyKey before the right side reads it.
    return FitsRow<Row>(file, anyKey) || !anyKey;
}

}  // namespace

std::optional<std::vector<std::string>> UnknownRowKeys(std::string_view table, const Amf& row) {
#define CB_KEYS_ROW(Accessor, identifier, Row, ...) \
    if (table == identifier) return UnknownKeysOf<ServerData::Row>(row);
    // One macro serves both lists because the caller passes a single row either way.
    CB_CONTENT_TABLES(CB_KEYS_ROW, CB_KEYS_ROW)
#undef CB_KEYS_ROW
    return std::nullopt;
}

bool RowsFitTable(std::string_view table, const Amf& file) {
#define CB_FITS_ID(Accessor, identifier, Row, ...) \
    if (table == identifier) return FitsIdTable<ServerData::Row>(file);
#define CB_FITS_SINGLE(Accessor, identifier, Row) \
    if (table == identifier) return FitsSingleRow<ServerData::Row>(file);
    CB_CONTENT_TABLES(CB_FITS_ID, CB_FITS_SINGLE)
#undef CB_FITS_ID
#undef CB_FITS_SINGLE
    return true;
}

}  // namespace ORV::Data
