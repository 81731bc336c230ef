/*
 * Keeps one constant list of content tables, and both functions answer from it: one exposes the
 * whole list, the other searches it by name. Nothing is built or changed at run time, so what they
 * return stays valid for the life of the program.
 */
#include "data/sources/content_tables.h"

#include <algorithm>
#include <array>

namespace ORV::Data::Sources {
namespace {

// The size is written out and must move with the entries: 32 id tables and 18 single rows make 50.
// One entry too many does not compile, but one too few does, leaving a blank entry at the end.
constexpr std::array<TableInfo, 50> kTables{{
    {"moneyTypes", TableShape::Rows},
    {"platforms", TableShape::Rows},
    {"mobileBankItems", TableShape::Rows},
    {"languages", TableShape::Rows},
    {"cards", TableShape::Rows},
    {"bonuses", TableShape::Rows},
    {"leagues", TableShape::Rows},
    {"lootboxes", TableShape::Rows},
    {"botLevels", TableShape::Rows},
    {"bots", TableShape::Rows},
    {"skills", TableShape::Rows},
    {"battlePassSeason", TableShape::Rows},
    {"dailyRewards", TableShape::Rows},
    {"phrases", TableShape::Rows},
    {"cardRarity", TableShape::Rows},
    {"cardClasses", TableShape::Rows},
    {"cardAbilities", TableShape::Rows},
    {"cardBullets", TableShape::Rows},
    {"offers", TableShape::Rows},
    {"quests", TableShape::Rows},
    {"questTypes", TableShape::Rows},
    {"cardTalents", TableShape::Rows},
    {"cardBuff", TableShape::Rows},
    {"talentGroup", TableShape::Rows},
    {"buffGroup", TableShape::Rows},
    {"battleCryPriority", TableShape::Rows},
    {"tips", TableShape::Rows},
    {"cardMechanicGroup", TableShape::Rows},
    {"test", TableShape::Rows},
    {"mailing", TableShape::Rows},
    {"specialCells", TableShape::Rows},
    {"cardTypes", TableShape::Rows},
    {"settings", TableShape::SingleRow},
    {"gameSettings", TableShape::SingleRow},
    {"statSettings", TableShape::SingleRow},
    {"mobileBank", TableShape::SingleRow},
    {"cardUnitSettings", TableShape::SingleRow},
    {"battlePassSettings", TableShape::SingleRow},
    {"baseSkills", TableShape::SingleRow},
    {"pushSettings", TableShape::SingleRow},
    {"offersSettings", TableShape::SingleRow},
    {"matchSettings", TableShape::SingleRow},
    {"leagueSettings", TableShape::SingleRow},
    {"videoSettings", TableShape::SingleRow},
    {"botSettings", TableShape::SingleRow},
    {"castleSettings", TableShape::SingleRow},
    {"questSettings", TableShape::SingleRow},
    {"tipsSettings", TableShape::SingleRow},
    {"uiSettings", TableShape::SingleRow},
    {"coreSettings", TableShape::SingleRow},
}};

}  // namespace

// The span points into the static array, so callers may keep it without copying.
std::span<const TableInfo> Tables() { return kTables; }

// Scans from the front and compares whole names, so "mobileBank" does not match "mobileBankItems",
// which stands earlier in the list. The pointer refers to the list's own entry, and callers must
// not free it.
const TableInfo* FindTable(std::string_view identifier) {
    auto found = std::ranges::find(kTables, identifier, &TableInfo::Identifier);
    return found == kTables.end() ? nullptr : &*found;
}

}  // namespace ORV::Data::Sources
