#pragma once
// What the fight would refuse or warn about in one folder of compiled table files: each
// LANG/<table>.amf of a content pack is read into a fresh store, then the store's content check
// and the battle's check run, exactly as the shell binds a new store. Every warning and error
// line is collected in the order they were logged.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Tools::ContentCheck {

struct PackReport {
    std::vector<std::string> Lines;  // "error: ..." and "warning: ..."
    std::size_t Errors = 0;
    std::size_t Tables = 0;  // table files read
};

// Why `folder` is not one language of a compiled pack (missing, a file, the manifests' folder,
// sources, nothing compiled); empty when it is one.
std::string NotAPack(const std::filesystem::path& folder);

// A folder without table files, a table of the store with no file, an unreadable file or one the
// store rejects is an error too.
PackReport CheckPack(const std::filesystem::path& folder);

}  // namespace Tools::ContentCheck
