#pragma once
// An in-memory content store for tests and tools: values by full path, phrases by code, the
// languages table; answers exactly as the content store promises (defaults, "EMPTY_CODE", the
// code framed by "!"). Counts its value reads so tests can tell that nothing was read.

#include <map>
#include <string>
#include <string_view>

#include "core/content/storage.h"

namespace ORV::Data {

class MemoryStorage final : public IStorage {
public:
    std::map<std::string, float, std::less<>> Values;
    std::map<std::string, std::string, std::less<>> Phrases;
    ContentTable<ServerData::Languages> LanguageRows;
    // The titles LanguageTitles gives, by row id.
    std::map<int, std::string> LanguageTitleRows;
    int ValueReads = 0;

    float FloatValueByPath(std::string_view path, float defaultValue) override {
        ++ValueReads;
        const auto it = Values.find(path);
        return it == Values.end() ? defaultValue : it->second;
    }

    std::string GetPhrase(std::string_view code, std::string_view defaultValue) override {
        if (code.empty()) return "EMPTY_CODE";
        const auto it = Phrases.find(code);
        if (it != Phrases.end()) return it->second;
        if (!defaultValue.empty()) return std::string(defaultValue);
        // Appended: g++ 12 at -O3 takes a literal prefixed to a temporary for an overlapping copy.
        return std::string("!").append(code).append("!");
    }
    using IStorage::GetPhrase;

    const ContentTable<ServerData::Languages>* Languages() override { return &LanguageRows; }
    std::vector<std::string> LanguageTitles() override {
        std::vector<std::string> titles;
        for (const auto& [id, title] : LanguageTitleRows) titles.push_back(title);
        return titles;
    }
};

}  // namespace ORV::Data
