#pragma once
// Applies the visual states of one view and plays their clips. Applying a state applies its
// ancestors first, root first, then the state itself, and gives the delay: the longest
// non-looping clip any of them starts. The clips it started are handed over at the next update
// and from then on sampled once per frame on real time (the delay itself is waited on the
// scaled game clock by the view). One per view, made when the view is first enabled; installed
// into the views by InstallVisualStates.

#include <cstddef>
#include <vector>

#include "platform/reactive/composite_disposable.h"
#include "ui/binding/state_reference.h"
#include "ui/binding/view_processors.h"

namespace Modules::UI {

class ReferenceView;

class StateProcessor final : public IStateProcessor {
public:
    // The ancestor walk stops after this many steps (and at a state it has already taken).
    static constexpr int MaxDepth = 50;

    explicit StateProcessor(ReferenceView& view);
    ~StateProcessor() override;
    StateProcessor(const StateProcessor&) = delete;
    StateProcessor& operator=(const StateProcessor&) = delete;

    // Seconds until the state's clips have run. A change of an unknown kind throws
    // std::out_of_range; the changes before it stay applied.
    float Apply(StateReference& state);
    float ApplyState(StateReference& state) override { return Apply(state); }
    void OnUpdate();
    void Update() override { OnUpdate(); }
    // Ends the designer tool's subscription; running clips are left as they are.
    void Dispose() override { _disposable.Dispose(); }

    // The running clip trackers, oldest first.
    const std::vector<StateAnimationInfo>& Animations() const { return _animations; }

    // The ancestors, root first; the state itself is there only when its parents lead back to
    // it. A parent role no state of the view has ends the walk there.
    static std::vector<StateReference*>& GetParents(const StateReference& state, ReferenceView& view);
    // The descendants, generation by generation, at most 50 generations (designer tool).
    // Both give the one scratch list of the client context: valid until the next call of either.
    static std::vector<StateReference*>& GetChildren(const StateReference& state, ReferenceView& view);

private:
    float ApplyOwn(StateReference& state);
    void HandOver(StateReference& state);

    ReferenceView* _view;
    std::vector<StateAnimationInfo> _animations;
    // The chain being applied, copied out of the scratch list so that a change whose effect
    // applies another state (a sound handler, say) can't pull it from under us.
    std::vector<StateReference*> _chain;
    int _applying = 0;
    Platform::Reactive::CompositeDisposable _disposable;
};

}  // namespace Modules::UI
