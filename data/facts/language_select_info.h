#pragma once
// A language choice of the editor tools: the id of a row of the languages table.

#include <cstdint>

namespace ORV::Data {

struct LanguageSelectInfo {
    std::int32_t LanguageId = 0;
};

}  // namespace ORV::Data
