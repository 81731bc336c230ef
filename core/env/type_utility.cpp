/*
 * Finds the short name in one pass by remembering where the text after the latest separator
 * begins; separators count only at bracket depth zero. For "Modules.UI+Window" the start moves
 * from 0 to 8 and then to 11, leaving Window.
 */
#include "core/env/type_utility.h"

#include "platform/types/type_name.h"

namespace ORV::Project::TypeUtility {

std::string GetName(std::string_view fullName) {
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth != 0) continue;
        if (c == '.' || c == '+') {
            start = i + 1;
        } else if (c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return std::string(fullName.substr(start));
}

std::string FullName(const std::type_info& type) { return Platform::TypeName(type); }

}  // namespace ORV::Project::TypeUtility
