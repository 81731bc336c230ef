/*
 * Maps the import settings to and from JSON. ReadFields passes each object of the two lists to the
 * Read of its record type, and Dump writes the same field names, so its output can be read back. A
 * name changed on one side must be changed on the other.
 */
#include "data/facts/localization_settings.h"

#include <nlohmann/json.hpp>

#include "core/facts/fact_fields.h"
#include "data/facts/fact_json.h"

namespace ORV::Data {

void LocalizationSettings::Lang::Read(const nlohmann::json& fields) {
    Facts::ReadField(fields, "Name", Name);
    Facts::ReadField(fields, "TableCode", TableCode);
    Facts::ReadField(fields, "Icon", Icon);
}

void LocalizationSettings::Sheet::Read(const nlohmann::json& fields) {
    Facts::ReadField(fields, "Name", Name);
    Facts::ReadField(fields, "Id", Id);
}

void LocalizationSettings::ReadFields(const nlohmann::json& fields) {
    // A missing or null list keeps the current one; a present list replaces it only after all its
    // records have been read.
    FactJson::ReadRecords(fields, "Languages", Languages);
    Facts::ReadField(fields, "TableId", TableId);
    FactJson::ReadRecords(fields, "Sheets", Sheets);
    Facts::ReadField(fields, "SaveFolder", SaveFolder);
    Facts::ReadField(fields, "UrlPattern", UrlPattern);
}

nlohmann::json LocalizationSettings::Dump() const {
    nlohmann::json languages = nlohmann::json::array();
    for (const auto& lang : Languages) {
        nlohmann::json icon;
        // The link is converted by its own function, which fills the given JSON value.
        Facts::to_json(icon, lang.Icon);
        languages.push_back({{"Name", lang.Name}, {"TableCode", lang.TableCode}, {"Icon", icon}});
    }
    nlohmann::json sheets = nlohmann::json::array();
    for (const auto& sheet : Sheets) sheets.push_back({{"Name", sheet.Name}, {"Id", sheet.Id}});
    return {{"Languages", languages}, {"TableId", TableId},       {"Sheets", sheets},
            {"SaveFolder", SaveFolder}, {"UrlPattern", UrlPattern}};
}

}  // namespace ORV::Data
