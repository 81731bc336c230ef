#pragma once
// Compiles the content sources of one language (one JSON file per table in SOURCE/LANG/) into
// the table files and the manifest that the client ships in its resource folder "Storage":
// LANG/<table>.amf per table and config_LANG.amf, whose "templates" give each file's path
// relative to that folder with the lower-case MD5 of its bytes. Used by the content tool, which
// the build runs, and by the tests that check the shipped pack against its sources.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tools::Content {

struct CompiledFile {
    std::string Path;  // relative to the output folder, with "/"
    std::vector<std::uint8_t> Bytes;
};

struct CompiledLanguage {
    std::vector<CompiledFile> Tables;  // in the order of the table registry
    CompiledFile Manifest;
};

// The manifest's file name for a language.
std::string ManifestName(std::string_view language);

// Reads every *.json of sourceRoot/language. Throws ContentError listing, one per line, the
// first fault of every source that does not compile (and an unknown table name), so that one
// run shows them all.
CompiledLanguage CompileLanguage(const std::filesystem::path& sourceRoot, std::string_view language);

// Writes the files under outputRoot (each replaced whole, never half-written) and removes the
// .amf files of outputRoot/language that no source makes any more. Throws std::runtime_error
// when a file cannot be written.
void WriteLanguage(const std::filesystem::path& outputRoot, std::string_view language, const CompiledLanguage& pack);

}  // namespace Tools::Content
