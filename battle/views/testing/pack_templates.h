#pragma once
// The unit view templates of a compiled pack's cards, read from the assets folder beside its
// designer facts (`assets/Content/Facts` gives `assets/`), for the headless battles and tools.

#include <filesystem>

#include "battle/views/unit_view_template_file.h"

namespace ORV::Data {
class Storage;
}

namespace ORV::Battle::Views::Testing {

// The folder two levels above the facts folder.
std::filesystem::path AssetsOfFacts(const std::filesystem::path& facts);

// Throws UnitViewTemplateError naming a card's missing or malformed template.
CardViewTemplates PackTemplates(const std::filesystem::path& assets, ORV::Data::Storage& storage,
                                const UnitViewTemplate& base = {});

}  // namespace ORV::Battle::Views::Testing
