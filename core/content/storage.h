#pragma once
// What the core framework reads of the content store. The store itself (built from the content
// files) implements this; core holds the current one and asks through these calls only.

#include <string>
#include <string_view>
#include <vector>

#include "core/content/content_table.h"

namespace ServerData {
// A row of the "languages" table; the content store defines it with its rows.
class Languages;
}  // namespace ServerData

namespace ORV::Data {

class IStorage {
public:
    virtual ~IStorage() = default;

    // A content value by dot-separated path (table, row id, members...) as single precision;
    // defaultValue for a short path, anything missing, or any failure while reading.
    virtual float FloatValueByPath(std::string_view path, float defaultValue) = 0;

    // The localized text of a phrase code: "EMPTY_CODE" for an empty code; for a code the table
    // lacks, defaultValue when not empty, else the code framed by "!". Never fails.
    virtual std::string GetPhrase(std::string_view code, std::string_view defaultValue) = 0;
    std::string GetPhrase(std::string_view code) { return GetPhrase(code, {}); }

    // The "languages" table in table order, loaded on first use; null while the store has none.
    virtual const ContentTable<ServerData::Languages>* Languages() = 0;
    // The "title" of each "languages" row in table order, for code below the content rows (the
    // UI tools); empty while the store has none.
    virtual std::vector<std::string> LanguageTitles() = 0;
};

}  // namespace ORV::Data
