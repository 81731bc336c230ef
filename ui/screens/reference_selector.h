#pragma once
// A designer's way to name one widget of a live screen without holding it: by a universal link
// (Type Universal, TextLink), or by screen and role, optionally with the view's id and one of
// its tags. Tutorial triggers and scripted UI tests keep them in their assets; the tutorial
// shows GetReadableDescription in its texts. The link text is read anew at every use.
// T is the widget's role enumeration; the kinds below name the widgets that can be selected.

#include <optional>
#include <string>
#include <string_view>

#include "ui/binding/button_role.h"
#include "ui/binding/dropdown_role.h"
#include "ui/binding/image_role.h"
#include "ui/binding/screen_type.h"
#include "ui/binding/scroller_role.h"
#include "ui/binding/text_input_role.h"
#include "ui/binding/text_role.h"
#include "ui/binding/toggle_role.h"
#include "ui/binding/video_player_role.h"
#include "ui/screens/click_info.h"
#include "ui/screens/link_type.h"
#include "ui/screens/ref_link.h"

namespace Modules::UI {

template <NamedEnum T>
class ReferenceSelector {
public:
    using RoleType = T;

    virtual ~ReferenceSelector() = default;

    LinkType Type = LinkType::Common;
    std::string TextLink;
    ScreenType Screen = ScreenType::Undefined;
    T Role{};
    bool WithId = false;
    std::string Id;
    bool WithTag = false;
    std::string Tag;

    std::optional<RefLink<T>> Link() const { return RefLink<T>::Parse(TextLink); }

    // "ButtonRole  Close в окне \"Bank\"": the type name, a blank, then the description.
    virtual std::string ToString() const { return std::string(EnumNames<T>::TypeName) + " " + GetReadableDescription(); }

    virtual std::string GetReadableDescription() const {
        std::string text = " " + EnumText(Role);
        if (WithId) text += " с ID \"" + Id + "\"";
        if (WithTag) text += " с тегом \"" + Tag + "\"";
        text += " в окне \"" + EnumText(Screen) + "\"";
        return text;
    }

    // Without WithId (WithTag) the id (tag) must be empty; with it, non-empty and equal.
    virtual bool Match(ScreenType screen, T role, std::string_view id, std::string_view tag) const {
        if (screen != Screen || role != Role) return false;
        if (WithId ? (id.empty() || id != Id) : !id.empty()) return false;
        if (WithTag ? (tag.empty() || tag != Tag) : !tag.empty()) return false;
        return true;
    }
};

class ButtonSelector : public ReferenceSelector<ButtonRole> {
public:
    using ReferenceSelector::Match;
    // Against a click: without WithId and WithTag the click's id and tags do not matter.
    bool Match(const ClickInfo& info) const {
        if (info.Screen != Screen || info.ButtonRole != Role) return false;
        if (WithId && (info.Id.empty() || info.Id != Id)) return false;
        if (WithTag) {
            bool tagged = false;
            for (const auto& tag : info.Tags) tagged = tagged || tag == Tag;
            if (!tagged) return false;
        }
        return true;
    }
};

class TextSelector : public ReferenceSelector<TextRole> {};
class TextInputSelector : public ReferenceSelector<TextInputRole> {};
class DropdownSelector : public ReferenceSelector<DropdownRole> {};
class ToggleSelector : public ReferenceSelector<ToggleRole> {};
class ImageSelector : public ReferenceSelector<ImageRole> {};
class VideoPlayerSelector : public ReferenceSelector<VideoPlayerRole> {};
class ScrollerSelector : public ReferenceSelector<ScrollerRole> {};

}  // namespace Modules::UI
