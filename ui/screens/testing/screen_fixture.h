#pragma once
// Test fixture of the screen tests: a hand-stepped frame clock, a canvas in the running scene,
// window templates made in code (a RecordingWindow and a reference view with an Ok button and
// a Title text each), a screen list, and a manager built over them. Events the manager raises
// and the windows' hooks are journaled as short texts.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log_capture.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "ui/binding/reference_view.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace Modules::UI::Testing {

// A window that journals its hooks; OpenHook gives it behaviour inside its open hook.
class RecordingWindow : public Platform::Engine::ComponentOf<RecordingWindow, Window> {
public:
    RecordingWindow() = default;
    RecordingWindow(const RecordingWindow& other)
        : ComponentOf(other), Label(other.Label), Journal(other.Journal), OpenHook(other.OpenHook) {}

    std::string Label;
    std::vector<std::string>* Journal = nullptr;
    std::function<void(RecordingWindow&, const std::any&)> OpenHook;
    std::any LastContext;
    int Opens = 0;
    int Closes = 0;
    int Destroys = 0;

    Platform::Reactive::CompositeDisposable* OpenedGroup() const { return WhileOpened.get(); }

protected:
    void OnOpen(const std::any& context) override {
        ++Opens;
        LastContext = context;
        Note("open " + Label);
        if (OpenHook) OpenHook(*this, context);
    }
    void OnClose() override {
        ++Closes;
        Note("close " + Label);
    }
    void OnInternalDestroy() override {
        ++Destroys;
        Note("destroy " + Label);
    }

private:
    void Note(std::string line) {
        if (Journal != nullptr) Journal->push_back(std::move(line));
    }
};

class ScreenFixture : public ::testing::Test {
protected:
    using Streams = Modules::Streams::Core::Streams;
    using GameObject = Platform::Engine::GameObject;
    template <class T>
    using Ref = Platform::Engine::Ref<T>;

    void SetUp() override {
        CanvasObject = &GameObject::Create("Canvas");
        CanvasObject->AddComponent<Platform::UI::Canvas>();
        Installer->Name = "TestScreens";
        Subscriptions.Add(Streams::Subscribe<UIController::ScreenOpeningInfo>(
            UiEvent::ScreenOpened,
            [this](const UIController::ScreenOpeningInfo& info) { Events.push_back("opened " + EnumText(info.Screen)); }));
        Subscriptions.Add(Streams::Subscribe<ScreenType>(
            UiEvent::ScreenClosed, [this](const ScreenType& type) { Events.push_back("closed " + EnumText(type)); }));
        Subscriptions.Add(Streams::Subscribe<ScreenType>(
            UiEvent::ScreenActivated, [this](const ScreenType& type) { Events.push_back("activated " + EnumText(type)); }));
    }
    void TearDown() override {
        Subscriptions.Dispose();
        Manager.reset();
    }

    // A window template named `label`: the window on the root, a view with an Ok button and a
    // Title text.
    Ref<Window> Template(const std::string& label, bool fullscreen = false) {
        auto root = GameObject::CreateTemplate(label);
        auto& window = root->AddComponent<RecordingWindow>();
        window.Label = label;
        window.Journal = &Journal;
        window.Fullscreen = fullscreen;
        auto& view = root->AddComponent<ReferenceView>();
        auto& ok = GameObject::Create("Ok", &root->GetTransform());
        view.Buttons.push_back({ButtonRole::Ok, Ref<Platform::UI::Button>(&ok.AddComponent<Platform::UI::Button>())});
        auto& title = GameObject::Create("Title", &root->GetTransform());
        view.Texts.push_back({TextRole::Title, "", false, Ref<Platform::UI::Text>(&title.AddComponent<Platform::UI::Text>())});
        Templates.push_back(root);
        return Ref<Window>(&window);
    }

    ScreenData& AddScreen(ScreenType type, std::vector<Ref<Window>> elements, bool overrideSorting = false,
                          int sortingOrder = 0, bool preloadUnderSplash = false) {
        ScreenData row;
        row.Screen = type;
        row.Elements = std::move(elements);
        row.OverrideSorting = overrideSorting;
        row.SortingOrder = sortingOrder;
        row.PreloadUnderSplash = preloadUnderSplash;
        Installer->Screens.push_back(std::move(row));
        return Installer->Screens.back();
    }
    // A screen of one window of its own, named after the type.
    ScreenData& AddScreen(ScreenType type, bool fullscreen = false, bool overrideSorting = false, int sortingOrder = 0) {
        return AddScreen(type, {Template(EnumText(type), fullscreen)}, overrideSorting, sortingOrder);
    }

    void Start(bool lazy = true) {
        Installer->UiConfig.LazyScreenLoading = lazy;
        Manager = UIController::Create(Ref<Platform::UI::Canvas>(CanvasObject->GetComponent<Platform::UI::Canvas>()),
                                       std::shared_ptr<std::vector<ScreenData>>(Installer, &Installer->Screens), Container,
                                       Settings, App, std::shared_ptr<UiConfig>(Installer, &Installer->UiConfig), Installer);
        Manager->Initialize();
    }

    // Drops the manager (its stack closed) and the screen list, for the next case of a table.
    void Restart() {
        if (Manager) Streams::Raise(UiEvent::CloseAllScreens);
        Manager.reset();
        Installer->Screens.clear();
        Journal.clear();
        Events.clear();
    }

    void Frame() {
        Clock.Advance(1.0 / 60.0);
        Driver.RunFrame();
    }

    RecordingWindow& Instance(ScreenType type, std::size_t index = 0) {
        return dynamic_cast<RecordingWindow&>(*Manager->Cache().at(type)->at(index));
    }
    // The stack's types, bottom first.
    std::string StackText() const {
        std::string text;
        for (const auto& entry : Manager->UiStack()) text.append(text.empty() ? "" : " ").append(EnumText(entry->Screen));
        return text;
    }
    // The labels of the window objects under the canvas that are active, in sibling order.
    std::string SiblingText() const {
        std::string text;
        auto& root = CanvasObject->GetTransform();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            auto& child = root.GetChild(i).GetGameObject();
            auto* window = child.GetComponent<RecordingWindow>();
            if (window == nullptr || !child.ActiveSelf()) continue;
            text += (text.empty() ? "" : " ") + window->Label;
        }
        return text;
    }
    std::string Joined(const std::vector<std::string>& lines) const {
        std::string text;
        for (const auto& line : lines) text += (text.empty() ? "" : ", ") + line;
        return text;
    }

    // Before the driver: windows destroyed with its scenes still journal.
    std::vector<std::string> Journal;
    std::vector<std::string> Events;
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::LogCapture Log;
    std::shared_ptr<ORV::Project::AppContext> App = std::make_shared<ORV::Project::AppContext>();
    std::shared_ptr<NotificationSettings> Settings = std::make_shared<NotificationSettings>();
    std::shared_ptr<ScreenInstaller> Installer = std::make_shared<ScreenInstaller>();
    Platform::DI::DiContainer Container;
    GameObject* CanvasObject = nullptr;
    std::vector<std::shared_ptr<GameObject>> Templates;
    Platform::Reactive::CompositeDisposable Subscriptions;
    std::shared_ptr<UIController> Manager;
};

}  // namespace Modules::UI::Testing
