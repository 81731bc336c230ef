/*
 * Finds a pack's assets folder from its facts folder and loads the view templates of the cards in
 * its storage.
 */
#include "battle/views/testing/pack_templates.h"

#include <vector>

#include "data/storage/storage.h"

namespace ORV::Battle::Views::Testing {

std::filesystem::path AssetsOfFacts(const std::filesystem::path& facts) {
    // A trailing slash leaves no filename, so it is dropped first: assets/Content/Facts/ gives
    // assets too.
    const std::filesystem::path folder = facts.has_filename() ? facts : facts.parent_path();
    return folder.parent_path().parent_path();
}

CardViewTemplates PackTemplates(const std::filesystem::path& assets, ORV::Data::Storage& storage,
                                const UnitViewTemplate& base) {
    std::vector<const ServerData::Cards*> cards;
    if (const auto* table = storage.Cards()) {
        for (const auto& card : *table) cards.push_back(&card);
    }
    return CardViewTemplates::Load(assets, cards, base);
}

}  // namespace ORV::Battle::Views::Testing
