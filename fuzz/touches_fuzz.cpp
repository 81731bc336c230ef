// A touch script drives a seat of battle_sim and session_client: any text is read or refused
// with std::invalid_argument naming the place of the fault, never a crash or another error.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "battle_client/testing/touch_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)ORV::Battle::Controllers::Testing::ParseTouchScript(
            std::string(reinterpret_cast<const char*>(data), size), {6, 4});
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
