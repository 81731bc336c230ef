#pragma once
// Content faults met during a fight (a record of the wrong kind, a row that is missing, a
// value no rule knows) are warned about once per row for the battle: a frame step that meets
// the same row every frame must not flood the log.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace ORV::Battle::Logic {

class OnceWarnings {
public:
    // Warns with `text` unless `row` was warned about before; the text is built only then.
    template <class Text>
    void Warn(const void* row, Text&& text) {
        if (std::find(_warned.begin(), _warned.end(), row) != _warned.end()) return;
        _warned.push_back(row);
        Platform::Log::Warning(std::string(text()));
    }

private:
    std::vector<const void*> _warned;
};

}  // namespace ORV::Battle::Logic
