// Role binding: localizing a view of 200 texts, one role lookup, and instantiating a 200-object
// template with its view bound. Allocation counts per operation come with each figure.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "core/content/memory_storage.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/binding/reference_view.h"

namespace {

namespace Engine = Platform::Engine;
using Modules::UI::ReferenceView;

// Each benchmark builds a template with MakeTemplate and works on an instantiated copy of it,
// inside a Scene that supplies the clock, the frame driver and a silent log. Construct hands the
// view its phrase storage before Localize is called. The allocation count is taken just before the
// timed loop and passed here after it, when the iteration count is final.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// A view with `count` texts (localized codes) and as many buttons, each on its own child.
std::shared_ptr<Engine::GameObject> MakeTemplate(int count) {
    // The root carries the view, and each child carries one text and one button, so a count of 200
    // makes 201 objects.
    auto root = Engine::GameObject::CreateTemplate("View");
    auto& view = root->AddComponent<ReferenceView>();
    for (int i = 0; i < count; ++i) {
        auto& child = Engine::GameObject::Create("child" + std::to_string(i), &root->GetTransform());
        auto& text = child.AddComponent<Platform::UI::Text>();
        auto& button = child.AddComponent<Platform::UI::Button>();
        // The code built here must match the keys of storage->Phrases in the localizing benchmark,
        // "code0" to "code199".
        view.Texts.push_back({.Role = static_cast<Modules::UI::TextRole>(i),
                              .Identificator = "code" + std::to_string(i),
                              .Text = &text});
        view.Buttons.push_back({.Role = static_cast<Modules::UI::ButtonRole>(i), .Button = &button});
    }
    return root;
}

// Member order matters: Driver takes Clock, and the initializer of Previous installs Quiet, so
// both must come after what they use. The destructor body restores the old sink while Quiet still
// exists.
struct Scene {
    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    Platform::NullLogSink Quiet;
    Platform::ILogSink* Previous = Platform::Log::SetSink(&Quiet);
    ~Scene() { Platform::Log::SetSink(Previous); }
};

void BM_Localize200Texts(benchmark::State& state) {
    Scene scene;
    auto storage = std::make_shared<ORV::Data::MemoryStorage>();
    for (int i = 0; i < 200; ++i) storage->Phrases["code" + std::to_string(i)] = "Phrase number " + std::to_string(i);
    auto original = MakeTemplate(200);
    auto& view = *Engine::Instantiate(*original).GetComponent<ReferenceView>();
    view.Construct(storage, nullptr);
    // Localize has not run yet at this point, so whatever its first call allocates is part of the
    // average.
    const auto before = Bench::AllocationCount();
    for (auto _ : state) view.Localize();
    ReportAllocations(state, before);
}
BENCHMARK(BM_Localize200Texts);

void BM_RoleLookup(benchmark::State& state) {
    Scene scene;
    auto original = MakeTemplate(40);
    auto& view = *Engine::Instantiate(*original).GetComponent<ReferenceView>();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // Roles run from 0 to 39, so this asks for the last button registered, and the next line
        // for a text near the middle.
        benchmark::DoNotOptimize(view.GetButton(static_cast<Modules::UI::ButtonRole>(39)));
        benchmark::DoNotOptimize(view.GetText(static_cast<Modules::UI::TextRole>(20)));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_RoleLookup);

void BM_InstantiateAndBind200Objects(benchmark::State& state) {
    Scene scene;
    auto original = MakeTemplate(200);
    auto storage = std::make_shared<ORV::Data::MemoryStorage>();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // The callback dereferences GetComponent's result, so it must be given an object that has
        // a ReferenceView; in this template that is the root alone.
        auto& copy = Engine::Instantiate(*original, nullptr, [&](Engine::GameObject& object) {
            object.GetComponent<ReferenceView>()->Construct(storage, nullptr);
        });
        benchmark::DoNotOptimize(copy.GetComponent<ReferenceView>()->GetButton(static_cast<Modules::UI::ButtonRole>(199)));
        // Destroying the copy in each iteration keeps live objects from piling up, and its cost is
        // part of the measured time.
        Engine::DestroyImmediate(&copy);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_InstantiateAndBind200Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
