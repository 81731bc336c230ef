#pragma once
// The observable value under every channel of the event hub: one holds the channel's last event
// parameter, one its last bare event value. Unlike an ordinary observable property it notifies
// on every assignment (equal values too), never replays the current value to a new subscriber,
// and calls observers strictly in subscription order. Used only by Streams.

#include <charconv>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/events/enum_names.h"
#include "core/events/observer_node.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"

namespace Modules::Streams::Core {

template <class T>
class ReactiveStream : public Platform::Reactive::IDisposable, private IObserverLinkedList<T> {
public:
    using Node = ObserverNode<T>;
    // Receives what an observer threw, in the catching delivery of the pump.
    using FailureHandler = void (*)(std::exception_ptr);

    ReactiveStream() : ReactiveStream(T{}) {}
    explicit ReactiveStream(T initialValue) { ReactiveStream::SetValue(std::move(initialValue)); }
    ReactiveStream(const ReactiveStream&) = delete;
    ReactiveStream& operator=(const ReactiveStream&) = delete;
    ~ReactiveStream() override { DetachAll(); }

    const T& Value() const { return _value; }
    // Stores the value and notifies every observer, without comparing with the old value.
    void Value(T value) { SetValueAndForceNotify(std::move(value)); }
    void SetValueAndForceNotify(T value) {
        SetValue(value);
        if (!_isDisposed) Deliver(value, nullptr);
    }
    // As the setter, but an observer that throws does not stop the walk: the failure goes to
    // onFailure and the next observer is called.
    void SetValueAndNotifyCatching(T value, FailureHandler onFailure) {
        SetValue(value);
        if (!_isDisposed) Deliver(value, onFailure);
    }
    bool HasValue() const { return true; }

    // The current value is not delivered. On a disposed stream the observer completes at once.
    Platform::Reactive::Disposable Subscribe(Platform::Reactive::Observer<T> observer) {
        return Platform::Reactive::Disposable(Attach(std::move(observer)));
    }
    Platform::Reactive::Disposable Subscribe(std::function<void(const T&)> onNext) {
        return Subscribe(Platform::Reactive::Observer<T>{.OnNext = std::move(onNext)});
    }

    // As Subscribe, but hands out the node itself (nullptr on a disposed stream), for the hub's
    // filters that end their own subscription from inside a delivery.
    std::shared_ptr<Node> Attach(Platform::Reactive::Observer<T> observer) {
        if (_isDisposed) {
            observer.Completed();
            return nullptr;
        }
        auto node = std::make_shared<Node>(static_cast<IObserverLinkedList<T>*>(this), std::move(observer));
        if (_last) {
            node->Previous = _last;
            _last->Next = node;
            _last = node;
        } else {
            _root = node;
            _last = node;
        }
        return node;
    }

    // The stream as an observable, for operators that build on it. The stream must outlive it.
    Platform::Reactive::Observable<T> AsObservable() {
        return Platform::Reactive::Observable<T>(
            [this](Platform::Reactive::Observer<T> observer) { return Subscribe(std::move(observer)); });
    }

    void Dispose() override { Dispose(true); }
    bool IsDisposed() const { return _isDisposed; }

    static std::equal_to<T> EqualityComparer() { return {}; }

    // The text of the current value; an empty reference gives "(null)".
    std::string ToString() const {
        if constexpr (requires { _value == nullptr; }) {
            if (_value == nullptr) return "(null)";
            return _value->ToString();
        } else if constexpr (NamedEnum<T>) {
            return EnumText(_value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, _value);
            return std::string(buffer, result.ptr);
        } else {
            return std::string(_value);
        }
    }

    // Test support: drops every observer without completing it and stores a value.
    void ResetForTests(T value) {
        DetachAll();
        _isDisposed = false;
        SetValue(std::move(value));
    }

protected:
    virtual void SetValue(T value) { _value = std::move(value); }

    virtual void Dispose(bool /*disposing*/) {
        if (_isDisposed) return;
        // The completed nodes stay chained behind _disposedRoot: disposing one later still
        // unlinks it from its former neighbours, and the destructor can reach them all.
        _disposedRoot = std::move(_root);
        _root = nullptr;
        _last = nullptr;
        _isDisposed = true;
        for (std::shared_ptr<Node> node = _disposedRoot; node; node = node->Next) node->OnCompleted();
    }

private:
    // Counts the deliveries running on this stream (nested ones too) and, when the last ends,
    // releases the nodes unlinked meanwhile.
    class DeliveryScope {
    public:
        explicit DeliveryScope(ReactiveStream& stream) : _stream(stream) { ++_stream._delivering; }
        ~DeliveryScope() {
            if (--_stream._delivering == 0 && !_stream._unlinked.empty()) _stream.ReleaseUnlinked();
        }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;

    private:
        ReactiveStream& _stream;
    };

    void Deliver(const T& value, FailureHandler onFailure) {
        // The successor is read after the call returns, so that unsubscribing during the
        // call (self or others) and subscribing (appended last) behave as documented.
        // A node unlinked earlier in this delivery may still lead the walk to a node disposed
        // meanwhile; that one is stepped over, not called.
        // The walk holds plain pointers, no reference counts: a node unlinked while a delivery
        // runs is kept in _unlinked until the outermost delivery ends, and an unlinked node
        // keeps its successor, so every node the walk can still reach stays alive.
        DeliveryScope scope(*this);
        for (Node* node = _root.get(); node != nullptr; node = node->Next.get()) {
            if (!node->IsSubscribed()) continue;
            if (onFailure == nullptr) {
                node->OnNext(value);
            } else {
                try {
                    node->OnNext(value);
                } catch (...) {
                    onFailure(std::current_exception());
                }
            }
        }
    }

    // Releasing a node may end further subscriptions or even deliver again; those add to a
    // fresh list, released in the next round.
    void ReleaseUnlinked() {
        while (!_unlinked.empty()) {
            std::vector<std::shared_ptr<Node>> batch;
            batch.swap(_unlinked);
        }
    }

    void UnsubscribeNode(Node& node) override {
        if (_delivering > 0) _unlinked.push_back(node.shared_from_this());
        if (_root.get() == &node) _root = node.Next;
        if (_last.get() == &node) _last = node.Previous.lock();
        if (auto previous = node.Previous.lock()) previous->Next = node.Next;
        if (node.Next) node.Next->Previous = node.Previous;
    }

    void DetachAll() {
        _last = nullptr;
        DetachChain(std::move(_root));
        DetachChain(std::move(_disposedRoot));
    }

    // Iterative, so that a long chain does not unwind recursively. The successor is taken
    // first: releasing an observer may end later subscriptions of this very chain. During a
    // delivery the node stays alive for the walk standing on it, which then ends there.
    void DetachChain(std::shared_ptr<Node> node) {
        while (node) {
            if (_delivering > 0) _unlinked.push_back(node);
            auto next = std::move(node->Next);
            node->Detach();
            node = std::move(next);
        }
    }

    T _value{};
    std::shared_ptr<Node> _root;
    std::shared_ptr<Node> _last;
    std::shared_ptr<Node> _disposedRoot;
    // Nodes unlinked while a delivery runs, released when the last delivery ends.
    std::vector<std::shared_ptr<Node>> _unlinked;
    int _delivering = 0;
    bool _isDisposed = false;
};

}  // namespace Modules::Streams::Core
