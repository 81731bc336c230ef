// The content check: content_check DIR
// Loads every DIR/<table>.amf of one language of a compiled content pack into a store and runs
// the store's and the battle's content checks on it. Prints each warning and error line; the
// exit code is 1 when there is an error (a row the fight would refuse, a file the store
// rejects), 2 on a wrong command line or a folder that is not one language of a pack.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/cli/command_line.h"
#include "tools/content_check/pack_check.h"

int main(int argc, char** argv) {
    std::vector<std::string> folders;
    Tools::Cli::CommandLine line("content_check", "DIR",
                                 "Runs the store's and the battle's content checks on one language folder of a compiled\n"
                                 "content pack; prints every warning and error, then a summary. Exit code 1 on an error.");
    line.Operands("DIR", "one language folder of a compiled pack (assets/Storage/en)", folders, 1, 1);
    if (const int code = line.ParseMain(argc, argv); code >= 0) return code;
    if (const std::string refusal = Tools::ContentCheck::NotAPack(folders[0]); !refusal.empty()) return line.Fail(refusal);
    const auto report = Tools::ContentCheck::CheckPack(folders[0]);
    for (const auto& text : report.Lines) std::printf("%s\n", text.c_str());
    std::printf("content_check: %zu tables, %zu errors\n", report.Tables, report.Errors);
    return report.Errors == 0 ? 0 : 1;
}
