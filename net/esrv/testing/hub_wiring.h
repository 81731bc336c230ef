#pragma once
// Test aid: the session wired to the hub as the shell's event-server controller wires it, for
// the session's own tests, which sit below the shell: commands raised with
// SyncEvent.SendEsrvCommand are queued, decoded frames (SyncEvent.ProcessAmfData) are processed,
// SyncEvent.ReloadApp disconnects, and Tick runs the session once per frame.

#include <memory>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "net/esrv/esrv_manager.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"

namespace ORV::Loader::Testing {

class HubWiring final : public Platform::Engine::ITickable {
public:
    explicit HubWiring(EsrvManager& manager) : _manager(manager) {
        using Modules::Streams::Core::Streams;
        _subscriptions.Add(Streams::Subscribe<EsrvManager::CommandPtr>(
            SyncEvent::SendEsrvCommand, [this](const EsrvManager::CommandPtr& command) { _manager.SendEsrvCommand(command); }));
        _subscriptions.Add(Streams::Subscribe<Amf>(SyncEvent::ProcessAmfData,
                                                   [this](const Amf& amf) { _manager.ProcessDataFromAmf(amf); }));
        _subscriptions.Add(Streams::Subscribe(SyncEvent::ReloadApp, [this] { _manager.Disconnect(); }));
    }
    ~HubWiring() override { _subscriptions.Dispose(); }

    void Tick() override { _manager.Tick(); }

private:
    EsrvManager& _manager;
    Platform::Reactive::CompositeDisposable _subscriptions;
};

}  // namespace ORV::Loader::Testing
