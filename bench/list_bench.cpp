// Recycling lists and universal links: a 10,000-row list scrolled one screen per frame (cells
// recycled, each row's callback run with one subscription tied to its WhileVisible group), and
// resolving a link of five hops through the live screen manager. Allocations per operation
// come with each figure.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "core/env/app_context.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/reactive/disposable.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui/binding/reference_view.h"
#include "ui/lists/scroller_processor.h"
#include "ui/screens/ref_link.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/universal_links.h"
#include "ui/screens/window.h"

namespace {

namespace Engine = Platform::Engine;
using Engine::GameObject;
using Platform::UI::RectTransform;
using namespace Modules::UI;

// Call this after the timing loop, when the iteration count is final. The count in before has to
// be read after all setup, right ahead of the loop, or setup allocations are spread over the
// operations.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// Member order matters: the driver is built on the clock, and Quiet must exist before the
// initializer of Previous hands its address to the log.
struct Scene {
    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    Platform::NullLogSink Quiet;
    // The initializer has a side effect: it installs the quiet sink and keeps the one it replaced,
    // which the destructor puts back while Quiet is still alive.
    Platform::ILogSink* Previous = Platform::Log::SetSink(&Quiet);
    ~Scene() { Platform::Log::SetSink(Previous); }
};

// Builds a row template with a title text as its only entry in Texts. The row callback writes
// through Texts.front(), so the title has to stay first. The caller must hold the returned pointer
// for as long as the list uses the template.
std::shared_ptr<GameObject> MakeCell(std::string name) {
    auto cell = GameObject::CreateTemplate(std::move(name));
    cell->AddComponent<RectTransform>().SetSizeDelta({600.0f, 80.0f});
    cell->AddComponent<ScrollerItemView>();
    auto& view = cell->AddComponent<ReferenceView>();
    auto& title = GameObject::Create("Title", &cell->GetTransform()).AddComponent<Platform::UI::Text>();
    view.Texts.push_back({.Role = TextRole::Title, .Text = &title});
    return cell;
}

// An empty subscription, as a row's cell would tie to its group.
struct Nothing final : Platform::Reactive::IDisposable {
    void Dispose() override {}
};

void BM_ScrollTenThousandRowsOneScreenPerFrame(benchmark::State& state) {
    Scene scene;
    // This registration outlives the function, so the last line empties the registry again.
    ScrollerProcessor::Install();
    auto even = MakeCell("Even");
    auto odd = MakeCell("Odd");
    auto& root = GameObject::Create("Mail");
    // The object stays inactive while its parts are wired together, so that whatever activation
    // starts finds the scroll content, the list and the scroller entry already in place.
    root.SetActive(false);
    root.AddComponent<RectTransform>().SetSizeDelta({600.0f, 800.0f});
    auto& scroll = root.AddComponent<Platform::UI::ScrollRect>();
    auto& content = GameObject::Create("Content", &root.GetTransform()).AddComponent<RectTransform>();
    // Anchors and pivot all sit on the same point, so the content hangs from one corner of its
    // parent instead of stretching with it.
    content.SetAnchorMin({0.0f, 1.0f});
    content.SetAnchorMax({0.0f, 1.0f});
    content.SetPivot({0.0f, 1.0f});
    scroll.Content = &content;
    auto& list = root.AddComponent<Platform::UI::ListView>();
    list.Scroll = &scroll;
    auto& view = root.AddComponent<ReferenceView>();
    ScrollerReference scroller;
    scroller.Role = ScrollerRole::MailListScroller;
    scroller.ListWidget = &list;
    scroller.Items = {{ScrollerItemRole::Even, even->GetComponent<ScrollerItemView>(), nullptr},
                      {ScrollerItemRole::Odd, odd->GetComponent<ScrollerItemView>(), nullptr}};
    view.Scrollers.push_back(std::move(scroller));
    root.SetActive(true);
    // The local scroller was moved from, so the rows must be added to the entry in the view. The
    // reference holds as long as Scrollers does not grow.
    auto& rows = view.Scrollers.front();
    // One shared object serves every row, so the allocation figure does not include a new Nothing
    // for each callback. The callbacks capture this pointer by reference, so it must outlive their
    // last run.
    auto nothing = std::make_shared<Nothing>();
    for (int i = 0; i < 10000; ++i) {
        rows.AddItem<int>(i % 2 == 0 ? ScrollerItemRole::Even : ScrollerItemRole::Odd, i, [&nothing](ScrollerRow<int>& row) {
            // The text is set only when the row has a view, but the subscription is added either
            // way.
            if (auto* cell = row.View.Get()) cell->Texts.front().Text->SetText("Letter");
            row.WhileVisible->Add(Platform::Reactive::Disposable(nothing));
        });
    }
    // One reload after all 10,000 rows are added, rather than one for each row.
    rows.ReloadData();
    // The last scroll position is the content height less the 800 units of the viewport. Rows of
    // 80 without gaps would give 800,000 - 800 = 799,200, or 999 steps of one screen.
    const float end = list.ContentHeight() - 800.0f;
    // Warm: one full pass makes every cell the list will ever need.
    while (list.ScrollPosition() < end) scroll.ScrollBy({0.0f, 800.0f});
    scroll.SetNormalizedPosition({0.0f, 1.0f});
    // Read after the warm pass, so that the cells made there are not charged to the timed
    // scrolling.
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // At the end the list jumps back to the start instead of scrolling, so any number of
        // iterations can run. The jump is timed as an operation like the others.
        if (list.ScrollPosition() >= end) {
            scroll.SetNormalizedPosition({0.0f, 1.0f});
        } else {
            scroll.ScrollBy({0.0f, 800.0f});
        }
    }
    ReportAllocations(state, before);
    ViewProcessors::Installed() = {};
}
BENCHMARK(BM_ScrollTenThousandRowsOneScreenPerFrame);

// A Bank screen whose window view reaches the target through five inner views.
struct LinkedScreen {
    // Declared first, so the clock, driver and quiet log exist before any object below is made and
    // go away after all of them.
    Scene Frames;
    std::shared_ptr<GameObject> Template = GameObject::CreateTemplate("Bank");
    std::shared_ptr<ScreenInstaller> Installer = std::make_shared<ScreenInstaller>();
    Platform::DI::DiContainer Container;
    std::shared_ptr<UIController> Manager;

    LinkedScreen() {
        auto& window = Template->AddComponent<Window>();
        auto* view = &Template->AddComponent<ReferenceView>();
        for (int depth = 0; depth < 5; ++depth) {
            // Each pass hangs the new view under the previous one and then steps into it, which
            // gives a chain five deep rather than five siblings. Each view has a single Card
            // reference, so a path step has one candidate.
            auto& inner = GameObject::Create("Inner" + std::to_string(depth), &view->GetTransform()).AddComponent<ReferenceView>();
            view->InnerRefs.push_back({InnerRefRole::Card, &inner});
            view = &inner;
        }
        ScreenData row;
        row.Screen = ScreenType::Bank;
        row.Elements = {&window};
        Installer->Screens.push_back(row);
        Installer->UiConfig.LazyScreenLoading = true;
        auto& canvas = GameObject::Create("Canvas").AddComponent<Platform::UI::Canvas>();
        // These shared pointers point at members of the installer but share ownership of the
        // installer itself. The screen list and the config are therefore not copied, and they
        // cannot outlive the object that holds them.
        Manager = UIController::Create(&canvas, std::shared_ptr<std::vector<ScreenData>>(Installer, &Installer->Screens),
                                       Container, std::make_shared<NotificationSettings>(),
                                       std::make_shared<ORV::Project::AppContext>(),
                                       std::shared_ptr<UiConfig>(Installer, &Installer->UiConfig), Installer);
        Manager->Initialize();
        // Opened during setup, after Initialize, so that the link has a live screen to go through
        // and the cost of opening stays out of the timing.
        UIController::OpenScreen(ScreenType::Bank);
    }
    ~LinkedScreen() {
        // The manager is disposed while the container, installer and template it was given are
        // still alive.
        Manager->Dispose();
        Manager.reset();
    }
};

// The five Path steps match the five inner views that LinkedScreen builds, so the depth there and
// this text must change together. No button is added to those views, as the benchmarks ask for the
// view the link reaches.
constexpr std::string_view FIVE_HOPS =
    "Installer[0]->ScreenType.Bank[0]->Path[InnerRef|InnerRefRole.Card]->Path[InnerRef|InnerRefRole.Card]->"
    "Path[InnerRef|InnerRefRole.Card]->Path[InnerRef|InnerRefRole.Card]->Path[InnerRef|InnerRefRole.Card]->ButtonRole.Ok";

void BM_ResolveLinkOfFiveHops(benchmark::State& state) {
    LinkedScreen screen;
    const auto link = *RefLink<ButtonRole>::Parse(FIVE_HOPS);
    // Checked once before timing, since a lookup that fails early would otherwise pass for a fast
    // one.
    if (UniversalLinks::GetView(link) == nullptr) state.SkipWithError("the link resolves to nothing");
    const auto before = Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(UniversalLinks::GetView(link));
    ReportAllocations(state, before);
}
BENCHMARK(BM_ResolveLinkOfFiveHops);

// Parsing is inside the loop here, so the difference from the benchmark above is the cost of the
// parse.
void BM_ParseAndResolveLinkOfFiveHops(benchmark::State& state) {
    LinkedScreen screen;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(UniversalLinks::GetView(*RefLink<ButtonRole>::Parse(FIVE_HOPS)));
    ReportAllocations(state, before);
}
BENCHMARK(BM_ParseAndResolveLinkOfFiveHops);

}  // namespace
