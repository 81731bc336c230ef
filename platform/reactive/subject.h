#pragma once
// A hot stream that its owner pushes values into: every subscriber gets the values pushed after
// it subscribed, in subscription order. After completion or an error nothing more is delivered,
// and a late subscriber is told at once how the subject ended.

#include <exception>
#include <memory>

#include "platform/reactive/internal/observer_list.h"
#include "platform/reactive/observable.h"

namespace Platform::Reactive {

template <class T>
class Subject {
public:
    Subject() : _observers(std::make_shared<Internal::ObserverList<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        if (_stopped) return;
        _observers->ForEach([&](const Observer<T>& o) { o.Next(value); });
    }
    void OnError(std::exception_ptr error) {
        if (_stopped) return;
        _stopped = true;
        _error = error;
        _observers->ForEach([&](const Observer<T>& o) { o.Error(error); });
        _observers->Clear();
    }
    void OnCompleted() {
        if (_stopped) return;
        _stopped = true;
        _observers->ForEach([](const Observer<T>& o) { o.Completed(); });
        _observers->Clear();
    }

    Disposable Subscribe(Observer<T> observer) {
        if (_stopped) {
            if (_error) {
                observer.Error(_error);
            } else {
                observer.Completed();
            }
            return EmptyDisposable();
        }
        return _observers->Add(_observers, std::move(observer));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext) {
        return Subscribe(Observer<T>{.OnNext = std::move(onNext)});
    }

    // The subject as a plain observable; it must outlive the subscriptions made through it.
    Observable<T> AsObservable() {
        return Observable<T>([this](Observer<T> o) { return Subscribe(std::move(o)); });
    }

    bool HasObservers() const { return _observers->Count() > 0; }

private:
    std::shared_ptr<Internal::ObserverList<T>> _observers;
    bool _stopped = false;
    std::exception_ptr _error;
};

// A signal without a value.
struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace Platform::Reactive
