#pragma once
// An observable value that replays: a new subscriber gets the current value at once, and later
// assignments notify only when the value changes (SetValueAndForceNotify notifies anyway).
// The models of the app (flags, counters, the top screen...) expose their state this way.

#include <memory>
#include <utility>

#include "platform/reactive/internal/observer_list.h"
#include "platform/reactive/observable.h"

namespace Platform::Reactive {

template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : _value(std::move(initial)), _observers(std::make_shared<Internal::ObserverList<T>>()) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ~ReactiveProperty() { Dispose(); }

    const T& Value() const { return _value; }
    void SetValue(T value) {
        if (value == _value) return;
        SetValueAndForceNotify(std::move(value));
    }
    void SetValueAndForceNotify(T value) {
        _value = std::move(value);
        if (_disposed) return;
        // Observers read a copy: one of them may assign again while others are still notified.
        const T current = _value;
        _observers->ForEach([&](const Observer<T>& o) { o.Next(current); });
    }

    Disposable Subscribe(Observer<T> observer) {
        if (_disposed) {
            observer.Completed();
            return EmptyDisposable();
        }
        const T current = _value;
        observer.Next(current);
        return _observers->Add(_observers, std::move(observer));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext) {
        return Subscribe(Observer<T>{.OnNext = std::move(onNext)});
    }

    // The property as a plain observable (replaying); it must outlive the subscriptions.
    Observable<T> AsObservable() {
        return Observable<T>([this](Observer<T> o) { return Subscribe(std::move(o)); });
    }

    // Completes every subscriber; the value stays readable and writable but notifies nobody.
    void Dispose() {
        if (_disposed) return;
        _disposed = true;
        _observers->ForEach([](const Observer<T>& o) { o.Completed(); });
        _observers->Clear();
    }

    bool HasObservers() const { return _observers->Count() > 0; }

private:
    T _value;
    std::shared_ptr<Internal::ObserverList<T>> _observers;
    bool _disposed = false;
};

}  // namespace Platform::Reactive
