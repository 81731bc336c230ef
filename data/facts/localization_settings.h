#pragma once
// The editor's settings for importing localization sheets into text tables. Nothing at run time
// reads them; the facts database still carries them, so the kind must load.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/facts/asset_link.h"
#include "core/facts/fact.h"
#include "platform/ui/sprite.h"

namespace ORV::Data {

class LocalizationSettings final : public Facts::Fact {
public:
    struct Lang {
        std::string Name;
        std::string TableCode;
        Facts::AssetLink<Platform::UI::Sprite> Icon;
        void Read(const nlohmann::json& fields);
    };
    struct Sheet {
        std::string Name;
        std::string Id;
        void Read(const nlohmann::json& fields);
    };

    std::vector<Lang> Languages;
    std::string TableId;
    std::vector<Sheet> Sheets;
    // A folder of the project, as its path.
    std::string SaveFolder;
    // The sheet service's export address pattern.
    std::string UrlPattern;

    void ReadFields(const nlohmann::json& fields) override;
    nlohmann::json Dump() const;
};

}  // namespace ORV::Data
