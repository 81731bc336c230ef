#pragma once
// Operators over observables, as free functions that wrap a source: filter (Where), map
// (Select), the first values only (First, Take), values until another stream fires
// (TakeUntil) and two streams as one (Merge). Errors and completion pass through.
// Each stage holds its downstream observer once, shared by its own callbacks, so that a
// subscription to a long chain copies no observer however deep the chain is.

#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"

namespace Platform::Reactive {

namespace Internal {

template <class T>
using Sink = std::shared_ptr<const Observer<T>>;

// An observer that forwards error and completion to `target` and values to `onNext`.
template <class T, class U, class OnNext>
Observer<T> Forwarding(const Sink<U>& target, OnNext onNext) {
    return Observer<T>{.OnNext = std::move(onNext),
                       .OnError = [target](std::exception_ptr e) { target->Error(e); },
                       .OnCompleted = [target] { target->Completed(); }};
}

// A stage that may end before Subscribe has handed back its upstream subscription.
template <class T>
struct Stage {
    explicit Stage(Observer<T> target) : Target(std::move(target)) {}
    // A stage outlives its downstream handle (which ends it) as long as the upstream keeps its
    // observer; so when it dies the upstream is already releasing it and has nothing to end.
    ~Stage() { std::move(Upstream).Forever(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Observer<T> Target;
    bool Done = false;
    Disposable Upstream;
    // Dropping the upstream handle also breaks the cycle through the upstream's observer.
    void End() {
        Done = true;
        Upstream.Dispose();
    }
    // Ends the stage with `end` (this stage and any sibling) and tells the target how, once.
    template <class End>
    void Fail(std::exception_ptr error, End&& end) {
        if (Done) return;
        end();
        Target.Error(error);
    }
    template <class End>
    void Complete(End&& end) {
        if (Done) return;
        end();
        Target.Completed();
    }
    void Fail(std::exception_ptr error) { Fail(error, [this] { End(); }); }
    void Complete() { Complete([this] { End(); }); }
    // Stores the handle Subscribe returned; ends it at once if the stage ended meanwhile.
    void Hold(Disposable upstream) {
        Upstream = std::move(upstream);
        if (Done) Upstream.Dispose();
    }
};

}  // namespace Internal

template <class T, class Predicate>
Observable<T> Where(Observable<T> source, Predicate predicate) {
    return Observable<T>([source = std::move(source), predicate = std::move(predicate)](Observer<T> target) {
        auto sink = std::make_shared<const Observer<T>>(std::move(target));
        return source.Subscribe(Internal::Forwarding<T>(sink, [sink, predicate](const T& v) {
            if (predicate(v)) sink->Next(v);
        }));
    });
}

template <class T, class Map>
auto Select(Observable<T> source, Map map) {
    using R = std::decay_t<std::invoke_result_t<Map&, const T&>>;
    return Observable<R>([source = std::move(source), map = std::move(map)](Observer<R> target) {
        auto sink = std::make_shared<const Observer<R>>(std::move(target));
        return source.Subscribe(Internal::Forwarding<T>(sink, [sink, map](const T& v) { sink->Next(map(v)); }));
    });
}

// At most `count` values, then completion (at once for 0).
template <class T>
Observable<T> Take(Observable<T> source, std::size_t count) {
    return Observable<T>([source = std::move(source), count](Observer<T> target) {
        if (count == 0) {
            target.Completed();
            return EmptyDisposable();
        }
        auto stage = std::make_shared<Internal::Stage<T>>(std::move(target));
        auto left = std::make_shared<std::size_t>(count);
        stage->Hold(source.Subscribe(Observer<T>{.OnNext =
                                                     [stage, left](const T& v) {
                                                         if (stage->Done) return;
                                                         const bool last = --*left == 0;
                                                         if (last) stage->End();
                                                         stage->Target.Next(v);
                                                         if (last) stage->Target.Completed();
                                                     },
                                                 .OnError =
                                                     [stage](std::exception_ptr e) { stage->Fail(e); },
                                                 .OnCompleted =
                                                     [stage] { stage->Complete(); }}));
        return MakeDisposable([stage] { stage->End(); });
    });
}

// The first value, then completion; a source that completes empty gives an error.
template <class T>
Observable<T> First(Observable<T> source) {
    return Observable<T>([source = std::move(source)](Observer<T> target) {
        auto stage = std::make_shared<Internal::Stage<T>>(std::move(target));
        stage->Hold(source.Subscribe(Observer<T>{
            .OnNext =
                [stage](const T& v) {
                    if (stage->Done) return;
                    stage->End();
                    stage->Target.Next(v);
                    stage->Target.Completed();
                },
            .OnError =
                [stage](std::exception_ptr e) { stage->Fail(e); },
            .OnCompleted =
                [stage] {
                    if (stage->Done) return;
                    stage->End();
                    stage->Target.Error(std::make_exception_ptr(std::out_of_range("The sequence has no elements")));
                }}));
        return MakeDisposable([stage] { stage->End(); });
    });
}

// The source's values until `other` emits its first value; then completion.
template <class T, class U>
Observable<T> TakeUntil(Observable<T> source, Observable<U> other) {
    return Observable<T>([source = std::move(source), other = std::move(other)](Observer<T> target) {
        auto stage = std::make_shared<Internal::Stage<T>>(std::move(target));
        auto trigger = std::make_shared<Internal::Stage<T>>(Observer<T>{});
        auto end = [stage, trigger] {
            trigger->End();
            stage->End();
        };
        trigger->Hold(other.Subscribe(Observer<U>{.OnNext =
                                                      [stage, end](const U&) { stage->Complete(end); },
                                                  .OnError =
                                                      [stage, end](std::exception_ptr e) { stage->Fail(e, end); }}));
        if (stage->Done) return EmptyDisposable();
        stage->Hold(source.Subscribe(Observer<T>{.OnNext =
                                                     [stage](const T& v) {
                                                         if (!stage->Done) stage->Target.Next(v);
                                                     },
                                                 .OnError =
                                                     [stage, end](std::exception_ptr e) { stage->Fail(e, end); },
                                                 .OnCompleted =
                                                     [stage, end] { stage->Complete(end); }}));
        return MakeDisposable(end);
    });
}

// The values of both sources as they come; completes when both have, fails with the first error.
template <class T>
Observable<T> Merge(Observable<T> first, Observable<T> second) {
    return Observable<T>([first = std::move(first), second = std::move(second)](Observer<T> target) {
        auto stage = std::make_shared<Internal::Stage<T>>(std::move(target));
        auto other = std::make_shared<Internal::Stage<T>>(Observer<T>{});
        auto open = std::make_shared<int>(2);
        auto end = [stage, other] {
            other->End();
            stage->End();
        };
        auto input = [&] {
            return Observer<T>{.OnNext =
                                   [stage](const T& v) {
                                       if (!stage->Done) stage->Target.Next(v);
                                   },
                               .OnError =
                                   [stage, end](std::exception_ptr e) { stage->Fail(e, end); },
                               .OnCompleted =
                                   [stage, end, open] {
                                       if (--*open == 0) stage->Complete(end);
                                   }};
        };
        stage->Hold(first.Subscribe(input()));
        if (!stage->Done) other->Hold(second.Subscribe(input()));
        return MakeDisposable(end);
    });
}

}  // namespace Platform::Reactive
