/*
 * Loads a folder of compiled tables into a Storage and turns what is logged meanwhile into a
 * report. CheckPack swaps the log's sink for its own, so its findings and the lines logged by the
 * store and the battle checks take one route into Lines and Errors. The swap therefore has to come
 * before the first log call and last until the final check. NotAPack is a separate question to ask
 * first: it looks only at file names and explains what a folder without tables holds instead.
 */
#include "tools/content_check/pack_check.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "battle/buffs/battle_content_check.h"
#include "battle/talents/talent_content_check.h"
#include "data/storage/storage.h"
#include "platform/log/log.h"

namespace Tools::ContentCheck {
namespace {

// Keeps the check's lines instead of printing them as they come.
class CollectingSink final : public Platform::ILogSink {
public:
    // Keeps a reference, so the report must outlive the sink.
    explicit CollectingSink(PackReport& report) : _report(report) {}
    // Drops Info, keeps Warning as a plain line, and counts any other level as an error.
    void Write(Platform::LogLevel level, std::string_view text) override {
        if (level == Platform::LogLevel::Info) return;
        const bool error = level != Platform::LogLevel::Warning;
        _report.Lines.push_back(std::string(error ? "error: " : "warning: ") + std::string(text));
        if (error) ++_report.Errors;
    }

private:
    PackReport& _report;
};

// Holds a sink in place for one scope and puts the previous one back on every way out, exceptions
// included. It cannot be copied, because a copy would restore the old sink a second time and too
// early.
class SinkScope {
public:
    explicit SinkScope(Platform::ILogSink* sink) : _previous(Platform::Log::SetSink(sink)) {}
    ~SinkScope() { Platform::Log::SetSink(_previous); }
    SinkScope(const SinkScope&) = delete;
    SinkScope& operator=(const SinkScope&) = delete;

private:
    Platform::ILogSink* _previous;
};

std::vector<std::filesystem::path> TableFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list, which CheckPack
    // reports as having no table files.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".amf") files.push_back(entry.path());
    }
    // Registry order is the store's business; a fixed order keeps the lines stable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Gives the reason for refusing the folder, or an empty text when it holds at least one table
// file, whatever else lies beside it.
std::string NotAPack(const std::filesystem::path& folder) {
    const std::string expected = ": expected one language folder of a compiled pack, holding <table>.amf files (assets/Storage/en)";
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return folder.string() + ": no such folder";
    if (!std::filesystem::is_directory(folder, error)) return folder.string() + ": not a folder" + expected;
    std::size_t tables = 0;
    std::size_t manifests = 0;
    std::size_t sources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto name = entry.path().filename().string();
        if (!entry.is_regular_file()) continue;
        if (entry.path().extension() == ".json") ++sources;
        if (entry.path().extension() != ".amf") continue;
        // rfind from position 0 matches only at the start of the name: "config_ru.amf" counts as a
        // manifest, "cards.amf" as a table.
        ++(name.rfind("config_", 0) == 0 ? manifests : tables);
    }
    // Tested before the sources, so a folder with both manifests and JSON files is described as
    // the pack's root.
    if (tables == 0 && manifests > 0) {
        return folder.string() + ": holds the manifests (config_LANG.amf), not a language" + expected;
    }
    if (tables == 0 && sources > 0) return folder.string() + ": holds content sources (*.json), not compiled tables" + expected;
    if (tables == 0) return folder.string() + ": no table files" + expected;
    return {};
}

PackReport CheckPack(const std::filesystem::path& folder) {
    PackReport report;
    CollectingSink sink(report);
    // Declared after the sink, so it is destroyed first and the log never points at a sink that is
    // gone.
    SinkScope scope(&sink);
    const auto files = TableFiles(folder);
    if (files.empty()) {
        Platform::Log::Error("#storage# no table files in " + folder.string());
        return report;
    }
    ORV::Data::Storage storage;
    // A pack ships every table: one left out reads as an empty table or a row of defaults.
    std::set<std::string, std::less<>> present;
    for (const auto& file : files) present.insert(file.stem().string());
    // A missing table is logged as an error, but the files that are there still get loaded and
    // checked.
    for (const auto& type : storage.Types()) {
        if (!present.contains(type.Identifier)) {
            Platform::Log::Error("#storage# no table file " + std::string(type.Identifier) + ".amf in " + folder.string());
        }
    }
    for (const auto& file : files) {
        std::ifstream stream(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        // A file that failed to open is neither good nor at its end, and is skipped before its
        // empty bytes reach the store.
        if (!stream.good() && !stream.eof()) {
            Platform::Log::Error("#storage# cannot read " + file.string());
            continue;
        }
        try {
            // The count below is reached only when the store accepts the file. A refusal becomes
            // an error line and the loop goes on, so one run shows every rejected file.
            storage.AddFileBinary(file.stem().string(), bytes);
            ++report.Tables;
        } catch (const std::exception& e) {
            Platform::Log::Error("#storage# " + file.filename().string() + ": " + e.what());
        }
    }
    // The order is fixed by the data: the store's problems feed the buff check, and the buffs it
    // refuses feed the talent check.
    const auto problems = storage.CheckContent();
    const auto battle = ORV::Battle::Talents::Effects::CheckBuffKinds(storage, problems);
    // These errors come back as a list, so they are logged here to be counted like the rest.
    for (const std::string& line : battle.Errors) Platform::Log::Error(line);
    ORV::Battle::Talents::TalentContentCheck(storage, battle.RefusedBuffs);  // logs its own lines
    return report;
}

}  // namespace Tools::ContentCheck
