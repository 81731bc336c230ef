#pragma once
// A universal link: names one widget of a live screen by the screen, the index of the window
// among the screen's windows, the hops from the window's root view to the view that holds the
// widget, and the widget's role there. Designers copy its one-line text from the running game
// and paste it into tutorial and test assets:
//   Installer[12]->ScreenType.Bank[0]->Path[Container|ContainerRole.Offers/2]->ButtonRole.Ok
// Any text reads as a link: malformed pieces are skipped, unreadable numbers give int.MinValue.
// T is the role enumeration of the widget.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/binding/enum_text_read.h"
#include "ui/binding/path_item.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/ref_link_templates.h"
#include "ui/screens/ref_link_text.h"

namespace Modules::UI {

template <NamedEnum T>
class RefLink {
public:
    // The fact id of the screen list that holds the screen; for the design tools only.
    int ScreenInstallerId = 0;
    ScreenType Screen = ScreenType::Undefined;
    int WindowIndex = 0;
    std::vector<PathItem> Path;
    T Role{};

    // None for an empty text.
    static std::optional<RefLink> Parse(std::string_view text) {
        if (text.empty()) return std::nullopt;
        RefLink link;
        link.Deserialize(text);
        return link;
    }

    std::string Serialize() const {
        std::string out = "Installer[";
        LinkText::AppendInt(out, ScreenInstallerId);
        out += "]->ScreenType.";
        out += EnumText(Screen);
        out += '[';
        LinkText::AppendInt(out, WindowIndex);
        out += "]->";
        for (const auto& hop : Path) {
            out += "Path[";
            out += hop.GetDataPath();
            out += "]->";
        }
        out += EnumNames<T>::TypeName;
        out += '.';
        out += EnumText(Role);
        return out;
    }

    // Fields the text does not name keep their values; the path is always read anew.
    void Deserialize(std::string_view text) {
        Path.clear();
        const std::string_view typeName = EnumNames<T>::TypeName;
        for (const auto piece : LinkText::Pieces(text)) {
            // A piece may start with more than one of these.
            if (LinkText::StartsWith(piece, "Installer")) ScreenInstallerId = LinkText::BracketedInt(piece);
            if (LinkText::StartsWith(piece, "ScreenType")) {
                LinkText::ReadScreen(piece, Screen);
                WindowIndex = LinkText::BracketedInt(piece);
            }
            if (LinkText::StartsWith(piece, "Path")) {
                PathItem hop;
                hop.SetDataPath(LinkText::Bracketed(piece));
                if (hop.Transition != Transition::Unknown) Path.push_back(hop);
            }
            if (LinkText::StartsWith(piece, typeName)) ReadRole(piece, typeName);
        }
    }

    // ---- design tools: the link against the window templates of the database's screen lists

    // The screen list with ScreenInstallerId; nullptr when there is none.
    std::shared_ptr<ScreenInstaller> Installer() const { return LinkTemplates::Installer(ScreenInstallerId); }
    static std::vector<ValueDropdownItem> GetScreenInstallerIds() { return LinkTemplates::ScreenInstallerIds(); }
    std::vector<ScreenType> GetScreenTypes() const { return LinkTemplates::ScreenTypes(Installer().get()); }
    // A screen of one window picks it: WindowIndex becomes 0.
    std::vector<Platform::Engine::Ref<Modules::UI::Window>> GetWindows() {
        auto windows = LinkTemplates::Windows(Installer().get(), Screen);
        if (windows.size() == 1) WindowIndex = 0;
        return windows;
    }
    std::vector<ValueDropdownItem> GetWindowIndexes() { return LinkTemplates::WindowIndexes(GetWindows()); }
    // The window template at WindowIndex; nullptr outside the screen's windows.
    Modules::UI::Window* Window() {
        // Read first: a screen of one window moves WindowIndex.
        const auto windows = GetWindows();
        return LinkTemplates::WindowAt(windows, WindowIndex);
    }
    // The template view the path reaches from the window's root view.
    ReferenceView* GetView() { return LinkTemplates::View(Window(), Path); }

    bool operator==(const RefLink&) const = default;

private:
    void ReadRole(std::string_view piece, std::string_view typeName) {
        for (auto at = piece.find(typeName); at != std::string_view::npos; at = piece.find(typeName, at + 1)) {
            const auto dot = at + typeName.size();
            if (dot >= piece.size() || piece[dot] != '.') continue;
            if (auto value = ReadEnumText<T>(piece.substr(dot + 1))) Role = *value;
            return;
        }
    }
};

}  // namespace Modules::UI
