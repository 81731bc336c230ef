// The content compiler: content --src SOURCE --out STORAGE LANG...
// Compiles SOURCE/LANG/*.json into STORAGE/LANG/*.amf and STORAGE/config_LANG.amf for every
// language given. Every language is compiled before anything is written, so a source that does
// not compile leaves the pack as it was; its faults go to stderr and the exit code is 1.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/pack_compiler.h"

int main(int argc, char** argv) {
    std::filesystem::path source;
    std::filesystem::path output;
    std::vector<std::string> languages;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--src" && i + 1 < argc) {
            source = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            output = argv[++i];
        } else if (!arg.starts_with("-")) {
            languages.emplace_back(arg);
        } else {
            languages.clear();
            break;
        }
    }
    if (source.empty() || output.empty() || languages.empty()) {
        std::fprintf(stderr, "usage: content --src SOURCE --out STORAGE LANG...\n");
        return 2;
    }

    std::vector<Tools::Content::CompiledLanguage> packs;
    bool failed = false;
    for (const auto& language : languages) {
        try {
            packs.push_back(Tools::Content::CompileLanguage(source, language));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            failed = true;
        }
    }
    if (failed) return 1;
    try {
        for (std::size_t i = 0; i < languages.size(); ++i) Tools::Content::WriteLanguage(output, languages[i], packs[i]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
