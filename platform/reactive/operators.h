#pragma once
// Operators over observables, as free functions that wrap a source: filter (Where), map
// (Select), the first value only (First), values until another stream fires (TakeUntil), and
// AddTo for keeping a subscription in its owner's group. Errors and completion pass through.

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/observable.h"

namespace Platform::Reactive {

namespace Internal {

// An observer that forwards error and completion to `target` and values to `onNext`.
template <class T, class U, class OnNext>
Observer<T> Forwarding(const Observer<U>& target, OnNext onNext) {
    Observer<T> inner;
    inner.OnNext = std::move(onNext);
    inner.OnError = [target](std::exception_ptr e) { target.Error(e); };
    inner.OnCompleted = [target] { target.Completed(); };
    return inner;
}

// The upstream subscription of an operator that may end before Subscribe has returned it.
struct Link {
    bool Done = false;
    Disposable Upstream;
    void End() {
        Done = true;
        if (Upstream) Upstream->Dispose();
    }
};

}  // namespace Internal

template <class T, class Predicate>
Observable<T> Where(Observable<T> source, Predicate predicate) {
    return Observable<T>([source, predicate](Observer<T> target) {
        return source.Subscribe(Internal::Forwarding<T>(target, [target, predicate](const T& v) {
            if (predicate(v)) target.Next(v);
        }));
    });
}

template <class T, class Map>
auto Select(Observable<T> source, Map map) {
    using R = std::decay_t<std::invoke_result_t<Map&, const T&>>;
    return Observable<R>([source, map](Observer<R> target) {
        return source.Subscribe(Internal::Forwarding<T>(target, [target, map](const T& v) { target.Next(map(v)); }));
    });
}

// The first value, then completion; a source that completes empty gives an error.
template <class T>
Observable<T> First(Observable<T> source) {
    return Observable<T>([source](Observer<T> target) {
        auto link = std::make_shared<Internal::Link>();
        Observer<T> inner;
        inner.OnNext = [target, link](const T& v) {
            if (link->Done) return;
            link->End();
            target.Next(v);
            target.Completed();
        };
        inner.OnError = [target, link](std::exception_ptr e) {
            if (link->Done) return;
            link->Done = true;
            target.Error(e);
        };
        inner.OnCompleted = [target, link] {
            if (link->Done) return;
            link->Done = true;
            target.Error(std::make_exception_ptr(std::out_of_range("The sequence has no elements")));
        };
        link->Upstream = source.Subscribe(inner);
        if (link->Done) link->Upstream->Dispose();
        return MakeDisposable([link] { link->End(); });
    });
}

// The source's values until `other` emits its first value; then completion.
template <class T, class U>
Observable<T> TakeUntil(Observable<T> source, Observable<U> other) {
    return Observable<T>([source, other](Observer<T> target) {
        auto link = std::make_shared<Internal::Link>();
        auto trigger = std::make_shared<Internal::Link>();
        Observer<U> stop;
        stop.OnNext = [target, link, trigger](const U&) {
            if (link->Done) return;
            trigger->End();
            link->End();
            target.Completed();
        };
        stop.OnError = [target, link, trigger](std::exception_ptr e) {
            if (link->Done) return;
            trigger->End();
            link->End();
            target.Error(e);
        };
        trigger->Upstream = other.Subscribe(stop);
        if (trigger->Done) {
            trigger->Upstream->Dispose();
            return EmptyDisposable();
        }
        Observer<T> inner;
        inner.OnNext = [target, link](const T& v) {
            if (!link->Done) target.Next(v);
        };
        inner.OnError = [target, link, trigger](std::exception_ptr e) {
            if (link->Done) return;
            link->Done = true;
            trigger->End();
            target.Error(e);
        };
        inner.OnCompleted = [target, link, trigger] {
            if (link->Done) return;
            link->Done = true;
            trigger->End();
            target.Completed();
        };
        link->Upstream = source.Subscribe(inner);
        if (link->Done) link->Upstream->Dispose();
        return MakeDisposable([link, trigger] {
            link->End();
            trigger->End();
        });
    });
}

// Keeps the subscription in the owner's group; returns it for chaining.
inline Disposable AddTo(Disposable subscription, CompositeDisposable& group) {
    group.Add(subscription);
    return subscription;
}

}  // namespace Platform::Reactive
