#pragma once
// The modal waiting screen as the event-server session sees it: opened while any owner holds
// it (a waiting-window command in flight, a reconnection), closed when the last one lets go.
// The shell wires Open and Close to the screen manager.

#include <functional>

#include "core/env/flag.h"

namespace ORV::Loader {

class WaitingScreen {
public:
    std::function<void()> Open;
    std::function<void()> Close;

    template <class T>
    void Hold(const T* owner) {
        const bool was = _owners.IsSet();
        _owners.Add(owner);
        if (!was && _owners.IsSet() && Open) Open();
    }
    template <class T>
    void Release(const T* owner) {
        const bool was = _owners.IsSet();
        _owners.Remove(owner);
        if (was && !_owners.IsSet() && Close) Close();
    }
    void ReleaseAll() {
        const bool was = _owners.IsSet();
        _owners.Reset();
        if (was && Close) Close();
    }
    bool IsOpen() { return _owners.IsSet(); }

private:
    ORV::Project::Flag _owners;
};

}  // namespace ORV::Loader
