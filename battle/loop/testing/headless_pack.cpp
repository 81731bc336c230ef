/*
 * Fills a SimPack from two folders: first the .amf tables of the content folder, then the two JSON
 * facts. Binary tables and text facts share ReadTextFile, which returns the bytes unchanged. An
 * exception partway leaves in the pack whatever was loaded before it.
 */
#include "battle/loop/testing/headless_pack.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/text/json_depth.h"
namespace ORV::Battle::Testing {

namespace {

template <class T>
void LoadFact(const std::filesystem::path& file, T& fact) {
    const std::string text = ReadTextFile(file);
    // The depth is checked on the raw text, so that overly nested input is refused before the
    // parser walks it.
    if (::Platform::Text::JsonTooDeep(text)) throw std::invalid_argument(file.string() + ": " + ::Platform::Text::JsonTooDeepMessage());
    // With exceptions off, a syntax error gives a discarded value instead of a throw. A root that
    // is not an object fails contains(), so an array or a number ends in the same error.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.contains("Fields")) throw std::invalid_argument(file.string() + ": not a fact");
    fact.ReadFields(root["Fields"]);
}

}  // namespace

std::string ReadTextFile(const std::filesystem::path& path) {
    // A folder opens as a stream on Linux and fails only on the first read.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw std::invalid_argument(path.string() + ": a folder, not a file");
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::invalid_argument("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void LoadSimPack(const std::filesystem::path& content, const std::filesystem::path& facts, SimPack& pack) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code a missing folder gives an empty range, which then fails the check for no
    // files below.
    for (const auto& entry : std::filesystem::directory_iterator(content, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".amf") files.push_back(entry.path());
    }
    if (files.empty()) throw std::invalid_argument("no table files in " + content.string());
    // The order tables arrive in must not matter; a fixed one keeps the log stable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string bytes = ReadTextFile(file);
        // The table's name is the file name without its extension: "cards.amf" is added as
        // "cards".
        pack.Storage.AddFileBinary(file.stem().string(),
                                   std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    LoadFact(facts / "BattleSettings.json", pack.Settings);
    LoadFact(facts / "Tweaks.json", pack.Tweaks);
}

}  // namespace ORV::Battle::Testing
