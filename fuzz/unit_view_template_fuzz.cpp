// A unit view template is designer data the fight reads its animation lengths from: any bytes
// either read as a template or are refused with UnitViewTemplateError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/views/unit_view_template_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto look = ORV::Battle::Views::ParseUnitViewTemplate(
            std::string_view(reinterpret_cast<const char*>(data), size));
        if (look.FrontSkeleton) (void)look.FrontSkeleton->FindAnimation(look.AttackAnimationName);
    } catch (const ORV::Battle::Views::UnitViewTemplateError&) {
    }
    return 0;
}
