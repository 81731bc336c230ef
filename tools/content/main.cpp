// The content compiler: content --src SOURCE --out STORAGE LANG...
// Compiles SOURCE/LANG/*.json into STORAGE/LANG/*.amf and STORAGE/config_LANG.amf for every
// language given. Every language is compiled before anything is written, so a source that does
// not compile leaves the pack as it was; its faults go to stderr and the exit code is 1.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/cli/command_line.h"
#include "tools/content/pack_compiler.h"

namespace {

// Picks the unit by powers of 1024: 1023 gives "1023 B", 1536 gives "1.5 KB". MB is the largest
// unit, so bigger sizes just get longer numbers.
std::string Size(std::size_t bytes) {
    char text[32];
    if (bytes < 1024) {
        std::snprintf(text, sizeof text, "%zu B", bytes);
    } else if (bytes < 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024.0);
    } else {
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    }
    return text;
}

}  // namespace

// Checks the folders, compiles each language into memory, and writes only if all of them compiled.
// Exits with 2 for bad arguments and 1 for a failed compile or write.
int main(int argc, char** argv) {
    std::filesystem::path source;
    std::filesystem::path output;
    std::vector<std::string> languages;
    Tools::Cli::CommandLine line("content", "--src SOURCE --out STORAGE LANG...",
                                 "Compiles SOURCE/LANG/*.json into STORAGE/LANG/*.amf and STORAGE/config_LANG.amf for every\n"
                                 "language given; a source that does not compile leaves the pack as it was (exit code 1).");
    line.Operands("LANG...", "the languages to compile (en ru)", languages, 1, 64);
    line.Option("--src", "SOURCE", "the content sources, one folder per language (assets/content/src)", "",
                Tools::Cli::Path(source));
    line.Option("--out", "STORAGE", "the compiled pack's folder (assets/Storage)", "", Tools::Cli::Path(output));
    if (const int code = line.ParseMain(argc, argv); code >= 0) return code;
    // The parser has no notion of a required option, so an omitted one shows up here as an empty
    // path.
    if (source.empty() || output.empty()) return line.Fail("--src and --out are required\n" + line.Usage());
    std::error_code error;
    // The error_code overload makes a failed lookup read as "not a folder" instead of throwing.
    if (!std::filesystem::is_directory(source, error)) return line.Fail("--src " + source.string() + ": not a folder");
    // An output folder that doesn't exist yet is accepted; only an existing path of another kind
    // is refused.
    if (std::filesystem::exists(output, error) && !std::filesystem::is_directory(output, error)) {
        return line.Fail("--out " + output.string() + ": not a folder");
    }

    std::vector<Tools::Content::CompiledLanguage> packs;
    bool failed = false;
    for (const auto& language : languages) {
        // Caught per language, so one run reports the faults of all of them.
        try {
            packs.push_back(Tools::Content::CompileLanguage(source, language));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            failed = true;
        }
    }
    // Past this point packs has one entry per language in the same order, which the indexing below
    // depends on. A failed language would have shifted the later ones.
    if (failed) return 1;
    try {
        for (std::size_t i = 0; i < languages.size(); ++i) Tools::Content::WriteLanguage(output, languages[i], packs[i]);
    } catch (const std::exception& error) {
        // Passes 1 because Fail's default of 2 stands for a bad command line.
        return line.Fail(error.what(), 1);
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // The printed size is the manifest plus every table: a 1024-byte manifest and two 256-byte
        // tables show as "1.5 KB".
        std::size_t bytes = packs[i].Manifest.Bytes.size();
        for (const auto& table : packs[i].Tables) bytes += table.Bytes.size();
        std::printf("%s: %zu tables, %s -> %s\n", languages[i].c_str(), packs[i].Tables.size(), Size(bytes).c_str(),
                    (output / languages[i]).string().c_str());
    }
    return 0;
}
