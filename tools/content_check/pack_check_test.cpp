// Folders the check cannot read are errors, never a crash or a silent pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/content_check/pack_check.h"

namespace {

namespace fs = std::filesystem;

TEST(PackCheck, UnreadableFoldersAndFilesAreErrors) {
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Files;
        std::string Line;
    } cases[] = {
        {"no table files", {{"notes.txt", "x"}}, "error: #storage# no table files in "},
        {"bytes that are no AMF3 value", {{"cardBuff.amf", std::string("\x0a\x0b\x01", 3)}}, "error: #storage# cardBuff.amf: "},
        // An empty id table is fine; the tables that are not there are not.
        {"a table left out", {{"cards.amf", std::string("\x09\x01\x01", 3)}}, "error: #storage# no table file castleSettings.amf"},
    };
    for (const auto& c : cases) {
        const fs::path folder = fs::path(::testing::TempDir()) / ("pack_check_" + std::string(c.Name));
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, bytes] : c.Files) std::ofstream(folder / name, std::ios::binary) << bytes;
        const auto report = Tools::ContentCheck::CheckPack(folder);
        EXPECT_GE(report.Errors, 1u) << c.Name;
        const bool named = std::any_of(report.Lines.begin(), report.Lines.end(),
                                       [&](const std::string& line) { return line.starts_with(c.Line); });
        EXPECT_TRUE(named) << c.Name;
        fs::remove_all(folder);
    }
}

}  // namespace
