/*
 * Turns an applied state into changes on its targets and into running clips. Apply collects the
 * ancestors with GetParents and runs ApplyOwn on each link from the root down, so the state's own
 * changes come last. Clips started or stopped on the way wait in the state's scheduled lists until
 * OnUpdate calls HandOver, which moves starts into _animations and marks stopped trackers
 * finished. The two tree walks share one scratch list per client, so Apply copies the result
 * before it runs a change.
 */
#include "ui/states/state_processor.h"

#include <algorithm>

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "platform/context/client_context.h"
#include "ui/binding/reference_view.h"
#include "ui/states/state_changes.h"

namespace Modules::UI {

namespace {

// One client's scratch lists of the tree walks, shared by every processor of that client.
struct StateScratch {
    // The result of GetParents and GetChildren alike; Roles and Level are working space for
    // GetChildren.
    std::vector<StateReference*> List;
    std::vector<StateRole> Roles;
    std::vector<StateReference*> Level;
};

StateScratch& Scratch() { return Platform::ClientContext::Current().Get<StateScratch>(); }

// Searches view.States but not the initial state. With duplicate roles the first in the list wins.
StateReference* FirstWithRole(ReferenceView& view, StateRole role) {
    for (auto& state : view.States) {
        if (state.Role == role) return &state;
    }
    return nullptr;
}

// Clip and target together identify a tracker, so one clip can run on two targets at once.
bool SameClip(const StateAnimationInfo& a, const StateAnimationInfo& b) {
    return a.Clip() == b.Clip() && a.Target() == b.Target();
}

}  // namespace

StateProcessor::StateProcessor(ReferenceView& view) : _view(&view) {
    Modules::Streams::Core::Streams::Subscribe<StateReference*>(::EditorEvent::ApplyState, [this](StateReference* const& state) {
        if (state == nullptr) return;
        // Matched by address, so a copy of one of this view's states is ignored. The initial state
        // is kept outside States and needs its own check.
        const bool owned = state == &_view->InitialState() ||
                           std::any_of(_view->States.begin(), _view->States.end(),
                                       [state](const StateReference& own) { return &own == state; });
        if (owned) Apply(*state);
    }).AddTo(_disposable);
}

StateProcessor::~StateProcessor() { _disposable.Dispose(); }

std::vector<StateReference*>& StateProcessor::GetParents(const StateReference& state, ReferenceView& view) {
    auto& list = Scratch().List;
    list.clear();
    if (state.Node.HasParent) {
        StateRole role = state.Node.ParentRole;
        for (int step = 0; step < MaxDepth && role != StateRole::Unknown; ++step) {
            StateReference* parent = FirstWithRole(view, role);
            if (parent == nullptr) break;
            // If 1 has parent 2 and 2 has parent 1, walking from 1 takes 2, then 1, and stops at
            // the second 2.
            if (std::find(list.begin(), list.end(), parent) != list.end()) break;
            list.push_back(parent);
            role = parent->Node.HasParent ? parent->Node.ParentRole : StateRole::Unknown;
        }
    }
    std::reverse(list.begin(), list.end());
    return list;
}

std::vector<StateReference*>& StateProcessor::GetChildren(const StateReference& state, ReferenceView& view) {
    auto& scratch = Scratch();
    auto& list = scratch.List;
    auto& roles = scratch.Roles;
    auto& level = scratch.Level;
    list.clear();
    roles.assign(1, state.Role);
    const auto takeLevel = [&] {
        level.clear();
        for (auto& candidate : view.States) {
            if (candidate.Node.HasParent && std::find(roles.begin(), roles.end(), candidate.Node.ParentRole) != roles.end()) {
                level.push_back(&candidate);
            }
        }
    };
    takeLevel();
    // Unlike GetParents, this has no check for repeats: a cycle lists its states again each
    // generation until MaxDepth ends the loop.
    for (int generation = 0; generation < MaxDepth && !level.empty(); ++generation) {
        list.insert(list.end(), level.begin(), level.end());
        roles.clear();
        // The roles must be read before takeLevel clears the level they come from.
        for (auto* child : level) roles.push_back(child->Role);
        takeLevel();
    }
    return list;
}

float StateProcessor::Apply(StateReference& state) {
    const auto& parents = GetParents(state, *_view);
    // Nested applications (a handler that applies another state) get their own chain.
    std::vector<StateReference*> nested;
    auto& chain = _applying == 0 ? _chain : nested;
    chain.assign(parents.begin(), parents.end());
    chain.push_back(&state);
    ++_applying;
    float delay = 0.0f;
    try {
        for (auto* link : chain) delay = std::max(delay, ApplyOwn(*link));
    } catch (...) {
        // The count must fall on a throw too, or later outermost applications would be taken for
        // nested ones.
        --_applying;
        throw;
    }
    --_applying;
    return delay;
}

float StateProcessor::ApplyOwn(StateReference& state) {
    float longest = 0.0f;
    for (auto& change : state.Description) {
        if (IsEmpty(change)) continue;
        longest = std::max(longest, ApplyChange(change, state, *_view));
    }
    return longest;
}

void StateProcessor::HandOver(StateReference& state) {
    // Starts go before stops, so a state that schedules both for one clip and target ends with it
    // finished.
    if (!state.ScheduledForPlaying.empty()) {
        for (auto& started : state.ScheduledForPlaying) {
            for (auto& running : _animations) {
                if (SameClip(running, started)) running.IsFinished = true;
            }
            // Added after the marking loop, so the new tracker doesn't finish itself.
            _animations.push_back(std::move(started));
        }
        state.ScheduledForPlaying.clear();
    }
    if (!state.ScheduledForStopping.empty()) {
        for (const auto& stopped : state.ScheduledForStopping) {
            for (auto& running : _animations) {
                if (SameClip(running, stopped)) running.IsFinished = true;
            }
        }
        state.ScheduledForStopping.clear();
    }
}

void StateProcessor::OnUpdate() {
    // Hand-over follows the order of States, not the order in which the states were applied.
    for (auto& state : _view->States) HandOver(state);
    HandOver(_view->InitialState());
    if (_animations.empty()) return;
    // By index: a clip event's receiver may start clips on this processor's states, which
    // only reach the running list at the next update.
    for (std::size_t i = 0; i < _animations.size(); ++i) _animations[i].OnUpdate();
    // Dropped only after the sampling loop, so a tracker that HandOver marked finished still gets
    // one last update.
    std::erase_if(_animations, [](const StateAnimationInfo& tracker) { return tracker.IsFinished; });
}

}  // namespace Modules::UI
