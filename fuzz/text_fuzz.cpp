// Content and server texts reach the helper library's parsers, formatter, cutters and the
// formula evaluator unchecked: none of them may crash or read out of bounds on any input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/content/memory_storage.h"
#include "core/env/core_utils.h"
#include "core/env/formula_manager.h"
#include "core/utils/text_utils.h"
#include "platform/log/log.h"
#include "platform/text/unicode.h"

// The first byte of the input picks a group of helpers, and the bytes after it become the text
// those helpers receive.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    // An empty input has no selector byte, and size - 1 below would wrap round to a huge length.
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    namespace U = ORV::Project::Utils;
    // The remainder maps any byte to one of the five branches: 7 % 5 is 2, the formula evaluator.
    switch (data[0] % 5) {
        case 0:
            (void)U::ToInt(text);
            (void)U::StringToFloat(text);
            (void)U::StringToLong(text);
            break;
        case 1:
            try {
                (void)U::F(text, 7, -1.5, 2.25F, true, "x", std::int64_t{-9});
            } catch (const std::invalid_argument&) {
            }
            break;
        case 2: {
            static auto storage = std::make_shared<ORV::Data::MemoryStorage>();
            // Storage and manager are built on the first formula input and reused by later ones.
            static ORV::Project::FormulaManager formulas = [] {
                ORV::Project::FormulaManager f;
                f.SetStorage(storage);
                return f;
            }();
            try {
                (void)formulas.Calc(text, ORV::Project::FormulaManager::Variables{{"level", 3}});
            } catch (const std::runtime_error&) {
            }
            break;
        }
        case 3: {
            // One text supplies both the subject b and the markers a. Five bytes give half = 2, so
            // a has two bytes, b has three, and the count half - 3 is -1: short inputs try
            // negative counts too.
            const std::size_t half = text.size() / 2;
            const std::string_view a(text.data(), half);
            const std::string_view b(text.data() + half, text.size() - half);
            (void)U::SubstringBetween(b, a.substr(0, 2), a.substr(a.size() > 2 ? 2 : a.size()), half % 2 == 0);
            (void)U::SubstringBefore(b, a, true);
            (void)U::RemoveAfter(b, a.empty() ? U':' : static_cast<char32_t>(a[0]), static_cast<int>(half) - 3);
            // std::out_of_range is the one refusal accepted from RemoveUntil; another exception
            // would escape and end the run as a failure.
            try {
                (void)U::RemoveUntil(b, U':', static_cast<int>(half) - 3);
            } catch (const std::out_of_range&) {
            }
            (void)U::TrimStart(b, a);
            (void)U::ChangeExtension(b, a);
            (void)U::CamelCase(b);
            (void)U::SplitWords(b);
            break;
        }
        default:
            (void)Platform::Text::FromUtf16(Platform::Text::ToUtf16(text));
            (void)Platform::Text::ToUpperInvariant(Platform::Text::ToLowerInvariant(text));
            (void)Core::Utils::GetKeyboardMistakes(text);
            (void)Core::Utils::RemoveFirstLines(text, 2);
            break;
    }
    return 0;
}
