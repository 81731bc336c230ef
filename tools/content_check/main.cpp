// The content check: content_check DIR
// Loads every DIR/<table>.amf of one language of a compiled content pack into a store and runs
// the store's and the battle's content checks on it. Prints each warning and error line; the
// exit code is 1 when there is an error (a row the fight would refuse, a file the store
// rejects), 2 on a wrong command line.

#include <cstdio>

#include "tools/content_check/pack_check.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: content_check DIR\n");
        return 2;
    }
    const auto report = Tools::ContentCheck::CheckPack(argv[1]);
    for (const auto& line : report.Lines) std::printf("%s\n", line.c_str());
    std::printf("content_check: %zu tables, %zu errors\n", report.Tables, report.Errors);
    return report.Errors == 0 ? 0 : 1;
}
