#pragma once
// The observable a widget hands out for one of its subjects. It subscribes only while the widget
// is alive, so an observable kept past the widget's destruction gives nothing instead of reaching
// freed memory.

#include <memory>
#include <utility>

#include "platform/engine/component.h"
#include "platform/reactive/subject.h"

namespace Platform::UI::Internal {

template <class T>
Reactive::Observable<T> WidgetStream(Engine::Component& owner, Reactive::Subject<T>& subject) {
    std::weak_ptr<Engine::Object> alive = owner.weak_from_this();
    Reactive::Subject<T>* source = &subject;
    return Reactive::Observable<T>([alive, source](Reactive::Observer<T> observer) {
        auto keep = alive.lock();
        if (!keep || keep->IsDestroyed()) return Reactive::EmptyDisposable();
        return source->Subscribe(std::move(observer));
    });
}

}  // namespace Platform::UI::Internal
