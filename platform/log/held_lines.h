#pragma once
// Holds back the log lines this thread writes while it lives, so that the caller decides
// afterwards whether they are written (Release, or the destructor) or dropped (Drop): a decoder's
// own lines about a bad frame are dropped with the frame's when a flood of bad frames is being
// counted instead of logged. Holders on one thread nest; each releases into the one outside it.

#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"

namespace Platform {

class HeldLogLines {
public:
    HeldLogLines();
    // Writes what is still held.
    ~HeldLogLines();
    HeldLogLines(const HeldLogLines&) = delete;
    HeldLogLines& operator=(const HeldLogLines&) = delete;

    using Line = std::pair<LogLevel, std::string>;

    void Release();
    void Drop() { _lines.clear(); }
    // Hands over what is held so far, for the caller to write later.
    std::vector<Line> Take() { return std::exchange(_lines, {}); }

    // The innermost holder of this thread, if any; the log writes into it.
    static HeldLogLines* Current();
    void Hold(LogLevel level, std::string_view text) { _lines.emplace_back(level, std::string(text)); }

private:
    HeldLogLines* _outer;
    std::vector<Line> _lines;
};

}  // namespace Platform
