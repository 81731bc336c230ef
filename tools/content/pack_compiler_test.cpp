/*
 * Tests the compiler from two sides: by calling CompileLanguage and looking into the result, and
 * by running the content tool as a child process and judging its exit code, error text and files.
 * The fixture gives each test its own folder, with sources under src and output under Storage. A
 * test has to write a source before it runs the tool, because the folder that receives the tool's
 * error text is first created by WriteSource.
 */
#include "tools/content/pack_compiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

#include "core/amf/amf.h"
#include "core/utils/md5.h"
#include "data/sources/content_error.h"

namespace Tools::Content {

using ORV::Data::Sources::ContentError;
namespace {

class PackCompiler : public ::testing::Test {
protected:
    PackCompiler() {
        // Process id and test name together keep parallel test runs out of each other's folders.
        // The removal clears what an aborted run with the same id may have left.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _root = std::filesystem::temp_directory_path() /
                ("content-test-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(_root);
    }
    ~PackCompiler() override { std::filesystem::remove_all(_root); }

    std::filesystem::path Source() const { return _root / "src"; }
    std::filesystem::path Output() const { return _root / "Storage"; }

    void WriteSource(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((Source() / relative).parent_path());
        std::ofstream(Source() / relative, std::ios::binary) << text;
    }

    // The languages go into the command unquoted, so "en ru" reaches the tool as two arguments and
    // "" as none. std::system returns a wait status, from which WEXITSTATUS takes the exit code.
    int RunTool(const std::string& languages) const {
        const std::string command = std::string(CB_CONTENT_TOOL) + " --src " + Source().string() + " --out " +
                                    Output().string() + " " + languages + " 2>" + (_root / "stderr").string();
        return WEXITSTATUS(std::system(command.c_str()));
    }

    // Each run truncates the file, so this gives the errors of the latest RunTool only.
    std::string ToolErrors() const {
        std::ifstream stream(_root / "stderr");
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    std::filesystem::path _root;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

TEST_F(PackCompiler, ManifestListsEveryTableInRegistryOrderWithTheMd5OfItsBytes) {
    WriteSource("ru/settings.json", R"({"id": 1})");
    WriteSource("ru/phrases.json", R"([{"id": 1, "code": "a", "title": "б"}])");
    // An empty list is still a table: it must appear in the pack and in the manifest, whereas the
    // .txt file below must not.
    WriteSource("ru/moneyTypes.json", "[]");
    WriteSource("ru/notes.txt", "not a source");

    const CompiledLanguage pack = CompileLanguage(Source(), "ru");
    EXPECT_EQ(pack.Manifest.Path, "config_ru.amf");
    ASSERT_EQ(pack.Tables.size(), 3u);

    const Amf manifest = Amf::Decode(pack.Manifest.Bytes);
    // Both levels are keyed by text, so nothing may land in the indexed part of the array.
    EXPECT_EQ(manifest.IndexedSize(), 0u);
    const Amf templates = manifest["templates"];
    EXPECT_EQ(templates.IndexedSize(), 0u);
    std::vector<std::string> paths;
    for (const auto& item : templates) paths.emplace_back(item.Key);
    EXPECT_THAT(paths, ::testing::ElementsAre("ru/moneyTypes.amf", "ru/phrases.amf", "ru/settings.amf"));
    for (const auto& file : pack.Tables) {
        const std::string md5 = templates[file.Path].GetString("md5");
        EXPECT_EQ(md5, ORV::Project::Utils::GetMd5(file.Bytes)) << file.Path;
        EXPECT_THAT(md5, ::testing::MatchesRegex("[0-9a-f]{32}")) << file.Path;
    }
    // Index 1 is phrases, by the order checked above. The row with id 1 is found under the text
    // key "1".
    EXPECT_EQ(Amf::Decode(pack.Tables[1].Bytes)["1"].GetString("title"), "б");
}

TEST_F(PackCompiler, EveryFaultySourceIsReportedAndNothingIsWritten) {
    WriteSource("ru/settings.json", R"({"id": 1})");
    // Three different faults: an id given twice, a single object where a list of rows belongs, and
    // a file name that is no table. The sound settings.json must not hide them.
    WriteSource("ru/phrases.json", R"([{"id": 1}, {"id": 1}])");
    WriteSource("ru/cards.json", R"({"id": 1})");
    WriteSource("ru/kards.json", "[]");
    WriteSource("en/settings.json", R"({"id": 1})");

    try {
        CompileLanguage(Source(), "ru");
        ADD_FAILURE() << "compiled";
    } catch (const ContentError& error) {
        // The lines come sorted by source name, not in the order in which the files were written
        // here.
        EXPECT_EQ(std::string(error.what()),
                  "ru/cards.json: $: an id table's source is a list of rows\n"
                  "ru/kards.json: no content table is named \"kards\"\n"
                  "ru/phrases.json: $[1].id: id 1 is given twice (first at $[0])");
    }

    // A good language beside a bad one is not written either.
    EXPECT_EQ(RunTool("en ru"), 1);
    EXPECT_THAT(ToolErrors(), ::testing::HasSubstr("ru/phrases.json: $[1].id: id 1 is given twice"));
    // Even the output folder is missing, though "en" compiles: the tool must compile all the
    // languages asked for before it writes the first.
    EXPECT_FALSE(std::filesystem::exists(Output()));
    EXPECT_EQ(RunTool("de"), 1);
    EXPECT_THAT(ToolErrors(), ::testing::HasSubstr("no source folder for the language"));
}

TEST_F(PackCompiler, ToolWritesTheFilesAndDropsTablesWhoseSourceIsGone) {
    WriteSource("en/settings.json", R"({"id": 1})");
    WriteSource("en/phrases.json", "[]");
    ASSERT_EQ(RunTool("en"), 0) << ToolErrors();

    // Compiles the same sources inside the test, so the child process must have written exactly
    // these bytes.
    const CompiledLanguage pack = CompileLanguage(Source(), "en");
    EXPECT_EQ(ReadBytes(Output() / "config_en.amf"), pack.Manifest.Bytes);
    for (const auto& file : pack.Tables) EXPECT_EQ(ReadBytes(Output() / file.Path), file.Bytes) << file.Path;

    // The second run meets an output folder that still holds phrases.amf from the first, which is
    // the case the clean-up exists for.
    std::filesystem::remove(Source() / "en/phrases.json");
    ASSERT_EQ(RunTool("en"), 0) << ToolErrors();
    EXPECT_FALSE(std::filesystem::exists(Output() / "en/phrases.amf"));
    EXPECT_TRUE(std::filesystem::exists(Output() / "en/settings.amf"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Output() / "en")) {
        names.push_back(entry.path().filename().string());
    }
    // The exact list also shows that no temporary file stayed behind.
    EXPECT_THAT(names, ::testing::ElementsAre("settings.amf"));
    // A command line without a language gives 2, apart from the 1 for faulty content.
    EXPECT_EQ(RunTool(""), 2);
}

}  // namespace
}  // namespace Tools::Content
