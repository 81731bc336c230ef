#pragma once
// A raw file among the resources (built-in content tables, phrase files): its bytes as they
// are. RegisterLoader makes "Storage/shr/a/ru/cards.amf" name the file of that exact name, or
// that name plus ".bytes" or ".txt".

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Engine {

class Resources;

struct TextAsset {
    std::vector<std::uint8_t> Bytes;

    std::string Text() const { return std::string(Bytes.begin(), Bytes.end()); }

    static void RegisterLoader(Resources& resources);
};

}  // namespace Platform::Engine
