#pragma once
// Wires the event-server session to the hub until the event-server controller exists: commands
// raised with SyncEvent.SendEsrvCommand are queued, decoded frames (SyncEvent.ProcessAmfData)
// are processed, SyncEvent.ReloadApp disconnects, and Tick runs the session once per frame.

#include <memory>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "net/esrv/esrv_manager.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"

namespace ORV::Loader {

class EsrvBinder final : public Platform::Engine::ITickable {
public:
    explicit EsrvBinder(EsrvManager& manager) : _manager(manager) {
        using Modules::Streams::Core::Streams;
        _subscriptions.Add(Streams::Subscribe<EsrvManager::CommandPtr>(
            SyncEvent::SendEsrvCommand, [this](const EsrvManager::CommandPtr& command) { _manager.SendEsrvCommand(command); }));
        _subscriptions.Add(Streams::Subscribe<Amf>(SyncEvent::ProcessAmfData,
                                                   [this](const Amf& amf) { _manager.ProcessDataFromAmf(amf); }));
        _subscriptions.Add(Streams::Subscribe(SyncEvent::ReloadApp, [this] { _manager.Disconnect(); }));
    }
    ~EsrvBinder() override { _subscriptions.Dispose(); }

    void Tick() override { _manager.Tick(); }

private:
    EsrvManager& _manager;
    Platform::Reactive::CompositeDisposable _subscriptions;
};

}  // namespace ORV::Loader
