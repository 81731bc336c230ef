/*
 * Turns one language's JSON tables into AMF bytes in memory and, as a separate step, puts such a
 * result on disk. CompileLanguage goes through the whole folder before it returns, so a faulty
 * source throws before there is anything to write. WriteLanguage takes the finished result, writes
 * the tables, then the manifest that names them, and deletes leftover table files last. The two
 * steps meet in CompiledFile, whose Path is the key in the manifest as well as the place under the
 * output folder.
 */
#include "tools/content/pack_compiler.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "core/utils/md5.h"
#include "data/sources/content_error.h"
#include "data/sources/content_tables.h"
#include "data/sources/table_compiler.h"

namespace Tools::Content {

using ORV::Data::Sources::CompileTable;
using ORV::Data::Sources::ContentError;
using ORV::Data::Sources::FindTable;
using ORV::Data::Sources::TableInfo;
namespace {

std::vector<std::uint8_t> Encode(const Amf& value) {
    Amf::Strap strap;
    value.Encode(strap);
    return strap.Bytes();
}

std::string ReadText(const std::filesystem::path& file, const std::string& sourceName) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ContentError(sourceName + ": cannot be read");
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // Several builds may refresh the pack while a test reads it: readers see the old file or the
    // new one, never a part.
    std::filesystem::path temporary = file;
    // The process id keeps parallel builds from sharing a temporary name. The file lies beside its
    // target, so the rename stays within one file system.
    temporary += ".tmp" + std::to_string(::getpid());
    {
        // The inner block closes the stream before the rename, so the buffered bytes are handed
        // over while the file still has its temporary name.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!stream) throw std::runtime_error(file.string() + ": cannot be written");
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace

std::string ManifestName(std::string_view language) { return "config_" + std::string(language) + ".amf"; }

CompiledLanguage CompileLanguage(const std::filesystem::path& sourceRoot, std::string_view language) {
    const std::filesystem::path folder = sourceRoot / language;
    if (!std::filesystem::is_directory(folder)) {
        throw ContentError(folder.string() + ": no source folder for the language");
    }
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") sources.push_back(entry.path());
    }

    std::vector<std::string> errors;
    // The pointers come from FindTable, and their addresses are the sort key below. That gives
    // registry order only while the registry is one contiguous array.
    std::vector<std::pair<const TableInfo*, Amf>> compiled;
    for (const auto& source : sources) {
        const std::string sourceName = std::string(language) + "/" + source.filename().string();
        const TableInfo* table = FindTable(source.stem().string());
        if (!table) {
            errors.push_back(sourceName + ": no content table is named \"" + source.stem().string() + "\"");
            continue;
        }
        // Only a ContentError is collected, from reading or from compiling; any other exception
        // ends the whole run at once.
        try {
            compiled.emplace_back(table, CompileTable(*table, ReadText(source, sourceName), sourceName));
        } catch (const ContentError& error) {
            errors.push_back(error.what());
        }
    }
    if (!errors.empty()) {
        // Directory order is unspecified, so sorting gives the same text for the same faults on
        // every machine.
        std::sort(errors.begin(), errors.end());
        std::string message;
        for (const auto& error : errors) message += (message.empty() ? "" : "\n") + error;
        throw ContentError(message);
    }

    // Registry order: the client adds the manifest's files in its order.
    std::sort(compiled.begin(), compiled.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    CompiledLanguage pack;
    Amf manifest;
    Amf& templates = manifest["templates"];
    // Set by hand so that "templates" is an array even when the folder holds no source.
    templates.SetAmfType(Amf::AmfType::Array);
    for (const auto& [table, value] : compiled) {
        CompiledFile file{std::string(language) + "/" + std::string(table->Identifier) + ".amf", Encode(value)};
        // Hashes the encoded bytes, exactly what WriteLanguage stores. This must come before the
        // move below, which empties the file's path and bytes.
        templates[file.Path]["md5"] = Amf(ORV::Project::Utils::GetMd5(file.Bytes));
        pack.Tables.push_back(std::move(file));
    }
    pack.Manifest = CompiledFile{ManifestName(language), Encode(manifest)};
    return pack;
}

void WriteLanguage(const std::filesystem::path& outputRoot, std::string_view language, const CompiledLanguage& pack) {
    std::set<std::filesystem::path> written;
    for (const auto& file : pack.Tables) {
        WriteWhole(outputRoot / file.Path, file.Bytes);
        written.insert(outputRoot / file.Path);
    }
    // Written after the tables, so a reader who sees the new manifest finds its files in place; if
    // a table fails to write, the old manifest stays.
    WriteWhole(outputRoot / pack.Manifest.Path, pack.Manifest.Bytes);
    const std::filesystem::path folder = outputRoot / language;
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    // A pack without tables creates no language folder; the error code turns that into an empty
    // walk instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Paths compare by element, so root/"ru/cards.amf" equals the entry cards.amf in
        // root/"ru". Another build's "cards.amf.tmp123" has the extension ".tmp123" and is left
        // alone.
        if (entry.path().extension() == ".amf" && !written.contains(entry.path())) stale.push_back(entry.path());
    }
    // Removed after the walk, because it is unspecified whether an iterator notices changes to the
    // folder it is reading.
    for (const auto& file : stale) std::filesystem::remove(file);
}

}  // namespace Tools::Content
