#pragma once
// The process-wide bridge between the event hub and the event-server session: it queues the
// commands raised with SyncEvent.SendEsrvCommand, hands every decoded server frame to the
// session, drops the connection on every reload, drives the session once per frame, and runs
// the server's remote console requests ("arbitraryRequest" pushes) through the installed
// console. Its subscriptions are made in the constructor, so they precede every Initialize: the
// disconnect on SyncEvent.ReloadApp runs before the loader scene is loaded. Main thread.

#include <cstddef>
#include <memory>

#include "net/esrv/esrv_manager.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

class Amf;

namespace ORV::Project {

class EsrvController final : public ::Platform::Engine::ITickable, public ::Platform::Reactive::IDisposable {
public:
    // The longest command line a remote request may carry.
    static constexpr std::size_t MaxCommandLength = 4096;

    explicit EsrvController(std::shared_ptr<Loader::EsrvManager> esrvManager);
    ~EsrvController() override;
    EsrvController(const EsrvController&) = delete;
    EsrvController& operator=(const EsrvController&) = delete;

    void Tick() override;
    // Drops the subscriptions, then disconnects.
    void Dispose() override;

    // One remote console request: the push's data.
    void OnArbitraryRequest(const Amf& request);

private:
    std::shared_ptr<Loader::EsrvManager> _esrvManager;
    ::Platform::Reactive::CompositeDisposable _disposable;
    bool _disposed = false;
};

}  // namespace ORV::Project
