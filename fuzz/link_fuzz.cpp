// Universal link texts come from designer assets and the developer console. Any text must read
// as a link without a crash or an endless loop, and the text of what was read must read back
// as the same link.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/binding/button_role.h"
#include "ui/binding/scroller_role.h"
#include "ui/screens/ref_link.h"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    auto link = Modules::UI::RefLink<T>::Parse(text);
    if (!link) {
        if (!text.empty()) std::abort();
        return;
    }
    auto again = Modules::UI::RefLink<T>::Parse(link->Serialize());
    if (!again || !(*again == *link)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<Modules::UI::ButtonRole>(text);
    RoundTrip<Modules::UI::ScrollerRole>(text);
    return 0;
}
