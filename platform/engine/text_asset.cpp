/*
 * Registers a loader that reads a resource file byte for byte into a TextAsset, and reports
 * failure by throwing.
 */
#include "platform/engine/text_asset.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "platform/engine/resources.h"

namespace Platform::Engine {

void TextAsset::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<TextAsset>({"", ".bytes", ".txt"}, [](const std::filesystem::path& file) {
        // Binary mode prevents newline translation on platforms that have it.
        std::ifstream stream(file, std::ios::binary);
        if (!stream) throw std::runtime_error("can't open " + file.string());
        auto asset = std::make_shared<TextAsset>();
        asset->Bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        // Reaching the end of the file doesn't set badbit, so only a real read error throws.
        if (stream.bad()) throw std::runtime_error("can't read " + file.string());
        return asset;
    });
}

}  // namespace Platform::Engine
