#pragma once
// Fixture of the battle overlay tests: the shipped window templates and the battle's screen list
// loaded with every UI kind and the battle's window kinds, a battle scene's container with the
// screens installed over it, a hand-stepped frame clock, and what the windows raise on the Ui
// channel journaled as short texts.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle_client/views/screens/battle_screens.h"
#include "battle_client/views/screens/testing/shipped_battle_screens.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/facts/battle_settings.h"
#include "data/storage/storage.h"
#include "platform/animation/skeleton_data.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/time/clock.h"
#include "platform/ui/template_components.h"
#include "ui/binding/reference_view.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Views::Screens::Testing {

class OverlayFixture : public ::testing::Test {
protected:
    using Streams = Modules::Streams::Core::Streams;
    using ScreenType = Modules::UI::ScreenType;

    void SetUp() override {
        ScreenList = LoadShippedBattleScreens(Resources, Kinds, CB_ASSETS_DIR);
        ASSERT_NE(ScreenList, nullptr);
        Subscriptions.Add(Streams::Subscribe<bool>(UiEvent::SetHudButtonsDisabled, [this](const bool& disabled) {
            Events.push_back(disabled ? "hud buttons off" : "hud buttons on");
        }));
        Subscriptions.Add(Streams::Subscribe<ScreenType>(
            UiEvent::ScreenClosed, [this](const ScreenType& type) { Events.push_back("closed " + Modules::UI::EnumText(type)); }));
    }
    void TearDown() override { Subscriptions.Dispose(); }

    // Installs the screens over what the test bound in Scene, and starts the screen manager.
    void Start() {
        Scene.BindInstance<ORV::Project::AppContext>(App);
        Scene.BindInstance<ORV::Data::Storage>(Storage);
        InstallBattleScreens(Scene, ScreenList);
        Scene.Initialize();
    }

    template <class W>
    W* Open(ScreenType type, std::any context = {}) {
        Modules::UI::UIController::OpenScreen(type, std::move(context));
        return dynamic_cast<W*>(Modules::UI::Window::GetWindow(type));
    }
    bool IsOpen(ScreenType type) const { return Modules::UI::ScreenTypeExt::IsOpened(type); }

    void Frame() {
        Clock.Advance(1.0 / 60.0);
        Driver.RunFrame();
    }
    // Frames until the condition holds; the seconds of game time it took, or -1 after `limit`.
    template <class Condition>
    double RunUntil(Condition condition, double limit = 10.0) {
        const double start = Driver.Time().Time;
        while (!condition()) {
            if (Driver.Time().Time - start > limit) return -1.0;
            Frame();
        }
        return Driver.Time().Time - start;
    }
    void RunFor(double seconds) {
        const double end = Driver.Time().Time + seconds;
        while (Driver.Time().Time < end) Frame();
    }
    double Now() const { return Driver.Time().Time; }

    std::vector<std::string> Errors() const { return Log.Texts(Platform::LogLevel::Error); }

    // Battle settings with the sample pack's two emotes.
    std::shared_ptr<ORV::Data::BattleSettings> SampleSmiles() {
        auto settings = std::make_shared<ORV::Data::BattleSettings>();
        for (const char* name : {"smile_laugh", "smile_angry"}) {
            ORV::Data::BattleSettings::SmileInfo smile;
            smile.Animation = decltype(smile.Animation)(
                Resources.Load<Platform::Animation::SkeletonData>(std::string("animation/skeletons/") + name));
            settings->Smiles.push_back(smile);
        }
        return settings;
    }

    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::LogCapture Log;
    Platform::Engine::Resources Resources;
    Platform::UI::TemplateComponents Kinds;
    std::shared_ptr<Modules::UI::ScreenInstaller> ScreenList;
    std::shared_ptr<ORV::Project::AppContext> App = std::make_shared<ORV::Project::AppContext>();
    std::shared_ptr<ORV::Data::Storage> Storage = std::make_shared<ORV::Data::Storage>();
    std::vector<std::string> Events;
    Platform::Reactive::CompositeDisposable Subscriptions;
    // Last: the scene's screens go before the driver.
    Platform::DI::DiContainer Scene;
};

}  // namespace ORV::Battle::Views::Screens::Testing
