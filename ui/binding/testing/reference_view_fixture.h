#pragma once
// The reference view tests' fixture: a frame driver on a manual clock, the log captured, and views
// with widgets made under a canvas.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/text.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/view_window.h"

namespace Modules::UI::Testing {

struct TestWindow final : Platform::Engine::ComponentOf<TestWindow, ViewWindow> {
    TestWindow() : ComponentOf(false) {}
    ScreenType Type = ScreenType::Bank;
    ScreenType GetScreenType() const override { return Type; }
};

class ReferenceViewTest : public ::testing::Test {
protected:
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::LogCapture Log;

    void Step(double seconds) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
    // A view object named Popup under a root named Canvas.
    ReferenceView& MakeView() {
        auto& canvas = Platform::Engine::GameObject::Create("Canvas");
        auto& popup = Platform::Engine::GameObject::Create("Popup", &canvas.GetTransform());
        return popup.AddComponent<ReferenceView>();
    }
    template <class W>
    static W& Widget(ReferenceView& view, const char* name) {
        auto& child = Platform::Engine::GameObject::Create(name, &view.GetTransform());
        return child.AddComponent<W>();
    }
    TextReference& AddText(ReferenceView& view, TextRole role, std::string code, const char* name) {
        auto& text = Widget<Platform::UI::Text>(view, name);
        view.Texts.push_back({.Role = role, .Identificator = std::move(code), .Text = &text});
        return view.Texts.back();
    }
    std::vector<std::string> Errors() const { return Log.Texts(Platform::LogLevel::Error); }
};

}  // namespace Modules::UI::Testing
