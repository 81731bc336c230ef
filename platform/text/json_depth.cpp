/*
 * Measures bracket nesting in one pass with a counter and a string flag, so the memory used does
 * not grow with the depth. The limit is one relaxed atomic, enough for a lone number that guards
 * no other data. JsonTooDeep reads it once, so the scan and the comparison use the same value even
 * if another thread changes it meanwhile.
 */
#include "platform/text/json_depth.h"

#include <atomic>

namespace Platform::Text {
namespace {

std::atomic<std::size_t> g_maxDepth{DefaultMaxJsonDepth};

}  // namespace

std::size_t MaxJsonDepth() { return g_maxDepth.load(std::memory_order_relaxed); }

void SetMaxJsonDepth(std::size_t depth) { g_maxDepth.store(depth, std::memory_order_relaxed); }

std::size_t JsonNestingDepth(std::string_view text, std::size_t stopAbove) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > stopAbove) return deepest;
                }
                break;
            case ']':
            case '}':
                // A stray closer is ignored, since the unsigned depth would wrap below zero;
                // "]]]][[" measures 2.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

bool JsonTooDeep(std::string_view text) {
    const std::size_t limit = MaxJsonDepth();
    return JsonNestingDepth(text, limit) > limit;
}

std::string JsonTooDeepMessage() { return "JSON nested deeper than " + std::to_string(MaxJsonDepth()) + " levels"; }

}  // namespace Platform::Text
