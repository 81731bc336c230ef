#pragma once
// What a view asks of the parts that animate and list it: the state processor that applies its
// visual states and the data sources of its recycling lists. The view owns them; the parts that
// build them install their factories here once at start-up, and a view made while none is
// installed simply has none (its states resolve at once, its lists stay empty).

#include <functional>
#include <memory>

#include "platform/reactive/disposable.h"

namespace Modules::UI {

class ReferenceView;
struct StateReference;
struct ScrollerReference;

class IStateProcessor : public Platform::Reactive::IDisposable {
public:
    // Applies the state (its ancestors first) and gives how long its clips last, in seconds.
    virtual float ApplyState(StateReference& state) = 0;
    // Once per frame while the view is enabled.
    virtual void Update() = 0;
};

class IScrollerProcessor : public Platform::Reactive::IDisposable {};

struct ViewProcessors {
    std::function<std::unique_ptr<IStateProcessor>(ReferenceView&)> MakeStateProcessor;
    std::function<std::unique_ptr<IScrollerProcessor>(ReferenceView&, ScrollerReference&)> MakeScrollerProcessor;

    // Process-wide: the factories are code, the same for every client.
    static ViewProcessors& Installed();
};

}  // namespace Modules::UI
