// A squads file is the headless battle's input: any text is read or refused with
// std::invalid_argument naming the place of the fault, never a crash or another error.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "battle/loop/testing/squads_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)ORV::Battle::Testing::ParseSquads(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
