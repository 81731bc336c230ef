// The screen manager: an open and close on top of a stack of 20 windows of 200 role records
// each, one Ui request among 1,000 subscribed responders, and the preloading step of one frame
// (one window of 200 records into the cache). Goals: an open or close under 0.2 ms of CPU, the
// preloading step within the 2 ms frame budget.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/promise/promise.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "ui/binding/reference_view.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace {

namespace Engine = Platform::Engine;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenData;
using Modules::UI::ScreenType;
using Modules::UI::UIController;

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// A window whose view holds `records` role records: half buttons, half texts, each widget on
// its own child.
std::shared_ptr<Engine::GameObject> MakeWindow(const std::string& name, int records) {
    auto root = Engine::GameObject::CreateTemplate(name);
    root->AddComponent<Modules::UI::Window>();
    auto& view = root->AddComponent<Modules::UI::ReferenceView>();
    for (int i = 0; i < records / 2; ++i) {
        auto& child = Engine::GameObject::Create("child" + std::to_string(i), &root->GetTransform());
        view.Buttons.push_back({.Role = static_cast<Modules::UI::ButtonRole>(i + 1),
                                .Button = &child.AddComponent<Platform::UI::Button>()});
        view.Texts.push_back({.Role = static_cast<Modules::UI::TextRole>(i + 1), .Text = &child.AddComponent<Platform::UI::Text>()});
    }
    return root;
}

// The 20 screen types of the stack, and one more opened and closed on top.
std::vector<ScreenType> StackTypes() {
    std::vector<ScreenType> types;
    for (int i = 1; i <= 20; ++i) types.push_back(static_cast<ScreenType>(i));
    return types;
}
constexpr ScreenType Top = ScreenType::Bank;

struct Scene {
    Scene() {
        Canvas = &Engine::GameObject::Create("Canvas");
        Canvas->AddComponent<Platform::UI::Canvas>();
        Installer->Name = "Bench";
        Installer->UiConfig.LazyScreenLoading = true;
    }
    ~Scene() {
        Manager.reset();
        Platform::Log::SetSink(Previous);
    }
    void AddScreen(ScreenType type, int records) {
        Templates.push_back(MakeWindow(EnumText(type), records));
        ScreenData row;
        row.Screen = type;
        row.Elements.emplace_back(Templates.back()->GetComponent<Modules::UI::Window>());
        Installer->Screens.push_back(row);
    }
    void Start() {
        Manager = UIController::Create(
            Engine::Ref<Platform::UI::Canvas>(Canvas->GetComponent<Platform::UI::Canvas>()),
            std::shared_ptr<std::vector<ScreenData>>(Installer, &Installer->Screens), Container, nullptr, App,
            std::shared_ptr<Modules::UI::UiConfig>(Installer, &Installer->UiConfig), Installer);
        Manager->Initialize();
    }

    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    Platform::NullLogSink Quiet;
    Platform::ILogSink* Previous = Platform::Log::SetSink(&Quiet);
    Engine::GameObject* Canvas = nullptr;
    std::vector<std::shared_ptr<Engine::GameObject>> Templates;
    std::shared_ptr<Modules::UI::ScreenInstaller> Installer = std::make_shared<Modules::UI::ScreenInstaller>();
    std::shared_ptr<ORV::Project::AppContext> App = std::make_shared<ORV::Project::AppContext>();
    Platform::DI::DiContainer Container;
    std::shared_ptr<UIController> Manager;
};

void BM_OpenCloseOnTopOf20Windows(benchmark::State& state) {
    Scene scene;
    for (ScreenType type : StackTypes()) scene.AddScreen(type, 200);
    scene.AddScreen(Top, 200);
    scene.Start();
    for (ScreenType type : StackTypes()) UIController::OpenScreen(type);
    scene.Driver.RunFrame();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        UIController::OpenScreen(Top);
        UIController::CloseScreen(Top);
        // The activations each request scheduled.
        state.PauseTiming();
        scene.Driver.RunFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    ReportAllocations(state, before);
}
BENCHMARK(BM_OpenCloseOnTopOf20Windows)->Unit(benchmark::kMicrosecond);

// One query among 1,000 responders: all of them on the asked event (every one answers), or
// on other events of the channel (each is scanned and skipped).
void BM_UiRequestWith1000Responders(benchmark::State& state) {
    Scene scene;
    scene.Start();
    const bool sameEvent = state.range(0) == 1;
    Platform::Reactive::CompositeDisposable responders;
    int answers = 0;
    for (int i = 0; i < 1000; ++i) {
        const ::UiEvent event = sameEvent ? ::UiEvent::GetScreenInfo : ::UiEvent::GetScreenButton;
        if (sameEvent) {
            responders.Add(Streams::Subscribe<UIController::ScreenInfoRequest>(
                event, [&answers](const UIController::ScreenInfoRequest&) { ++answers; }));
        } else {
            responders.Add(Streams::Subscribe<std::function<void(const Modules::UI::Window::ScreenButtonInfo&)>>(
                event, [&answers](const auto&) { ++answers; }));
        }
    }
    const auto before = Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(UIController::GetScreenInfo(ScreenType::Bank));
    ReportAllocations(state, before);
}
BENCHMARK(BM_UiRequestWith1000Responders)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The work of one preloading frame: one window of 200 records instantiated into the cache.
void BM_PreloadStepOf200Records(benchmark::State& state) {
    Scene scene;
    scene.AddScreen(ScreenType::Bank, 200);
    std::map<ScreenType, float> times;
    Platform::Promises::Promise<> promise;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Manager.reset();
        auto& canvas = scene.Canvas->GetTransform();
        while (canvas.ChildCount() > 0) Engine::DestroyImmediate(&canvas.GetChild(0).GetGameObject());
        scene.Start();
        state.ResumeTiming();
        scene.Manager->AddToCache(scene.Installer->Screens.front(), scene.Canvas->GetTransform(), promise, times);
    }
}
BENCHMARK(BM_PreloadStepOf200Records)->Unit(benchmark::kMicrosecond);

}  // namespace
