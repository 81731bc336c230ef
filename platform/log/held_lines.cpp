#include "platform/log/held_lines.h"

namespace Platform {
namespace {

thread_local HeldLogLines* t_current = nullptr;

}  // namespace

HeldLogLines::HeldLogLines() : _outer(t_current) { t_current = this; }

HeldLogLines::~HeldLogLines() {
    t_current = _outer;
    Release();
}

HeldLogLines* HeldLogLines::Current() { return t_current; }

void HeldLogLines::Release() {
    auto lines = std::move(_lines);
    _lines.clear();
    // Written past this holder, which may still be the thread's current one.
    HeldLogLines* const saved = t_current;
    t_current = t_current == this ? _outer : t_current;
    for (const auto& [level, text] : lines) Log::Write(level, text);
    t_current = saved;
}

}  // namespace Platform
