#pragma once
// One subscription to a ReactiveStream: a node of the stream's intrusive observer list and, at
// the same time, what the subscriber's handle ends. Disposing it unlinks it in constant time.
// Nodes are shared: the list, the subscriber's handle and a delivery in progress each keep one.

#include <atomic>
#include <exception>
#include <memory>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"

namespace Modules::Streams::Core {

template <class T>
class ObserverNode;

template <class T>
class ReactiveStream;

template <class T>
class IObserverLinkedList {
public:
    // Called only by ObserverNode::Dispose, at most once per node.
    virtual void UnsubscribeNode(ObserverNode<T>& node) = 0;

protected:
    ~IObserverLinkedList() = default;
};

template <class T>
class ObserverNode final : public Platform::Reactive::IDisposable,
                           public std::enable_shared_from_this<ObserverNode<T>> {
public:
    ObserverNode(IObserverLinkedList<T>* list, Platform::Reactive::Observer<T> observer)
        : _observer(std::move(observer)), _list(list) {}

    void OnNext(const T& value) const { _observer.Next(value); }
    // False once disposed: a delivery that still reaches the node must not call it, since its
    // subscriber may already be gone.
    bool IsSubscribed() const { return _list.load() != nullptr; }
    void OnError(std::exception_ptr error) const { _observer.Error(error); }
    void OnCompleted() const { _observer.Completed(); }

    void Dispose() override {
        // The exchange makes a second Dispose, from anywhere, a no-op.
        IObserverLinkedList<T>* list = _list.exchange(nullptr);
        if (list == nullptr) return;
        auto self = this->shared_from_this();
        list->UnsubscribeNode(*this);
    }

    // Unlinking leaves a node's own links as they were, so that a delivery standing on it
    // walks on to its old successor. Previous is weak: the list owns forward only.
    std::shared_ptr<ObserverNode> Next;
    std::weak_ptr<ObserverNode> Previous;

private:
    friend class ReactiveStream<T>;

    // The stream is going away without completing anybody: later disposals do nothing. The
    // observer is released now, since what it holds may hold this node in turn.
    void Detach() {
        _list.store(nullptr);
        auto observer = std::move(_observer);
        _observer = {};
    }

    Platform::Reactive::Observer<T> _observer;
    std::atomic<IObserverLinkedList<T>*> _list;
};

}  // namespace Modules::Streams::Core
