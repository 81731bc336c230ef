#pragma once
// The payload of UiEvent.ButtonRefIdUpdated: a role-bound button of a screen and the id of the
// view that holds it, for the tools that find buttons by id. Two infos are the same button
// when id (ordinal), role and screen agree; the references are left out of both equality and
// hash.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/ref.h"
#include "ui/binding/button_role.h"
#include "ui/binding/screen_type.h"

namespace Modules::UI {

class ReferenceView;
class ViewWindow;
struct ButtonReference;

struct SearchButtonInfo {
    std::string RefId;
    Modules::UI::ButtonRole ButtonRole = ButtonRole::Unknown;
    Modules::UI::ScreenType ScreenType{};
    Platform::Engine::Ref<ViewWindow> Window;
    Platform::Engine::Ref<Modules::UI::ReferenceView> ReferenceView;
    // The record inside the view's list; valid while the view's lists are unchanged.
    const Modules::UI::ButtonReference* ButtonReference = nullptr;

    friend bool operator==(const SearchButtonInfo& a, const SearchButtonInfo& b) {
        return &a == &b || (a.RefId == b.RefId && a.ButtonRole == b.ButtonRole && a.ScreenType == b.ScreenType);
    }

    // ((fnv1a(RefId) * 397) ^ role) * 397 ^ screen, wrapping in 32 bits.
    std::int32_t GetHashCode() const {
        // An empty id stands for none and hashes to 0.
        // The id by 32-bit FNV-1a, not std::hash: the same number with every standard library.
        std::uint32_t h = 0;
        if (!RefId.empty()) {
            h = 2166136261U;
            for (const char c : RefId) h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
        }
        h = (h * 397U) ^ static_cast<std::uint32_t>(ButtonRole);
        h = (h * 397U) ^ static_cast<std::uint32_t>(ScreenType);
        return static_cast<std::int32_t>(h);
    }
};

}  // namespace Modules::UI

template <>
struct std::hash<Modules::UI::SearchButtonInfo> {
    std::size_t operator()(const Modules::UI::SearchButtonInfo& info) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(info.GetHashCode()));
    }
};
