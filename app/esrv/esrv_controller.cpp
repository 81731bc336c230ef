#include "app/esrv/esrv_controller.h"

#include <exception>
#include <string>
#include <utility>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/seams/console.h"
#include "platform/log/log.h"

namespace ORV::Project {

using Modules::Streams::Core::Streams;

EsrvController::EsrvController(std::shared_ptr<Loader::EsrvManager> esrvManager) : _esrvManager(std::move(esrvManager)) {
    _disposable.Add(Streams::Subscribe<Loader::EsrvManager::CommandPtr>(
        SyncEvent::SendEsrvCommand,
        [this](const Loader::EsrvManager::CommandPtr& command) { _esrvManager->SendEsrvCommand(command); }));
    _disposable.Add(
        Streams::Subscribe<Amf>(SyncEvent::ProcessAmfData, [this](const Amf& amf) { _esrvManager->ProcessDataFromAmf(amf); }));
    _disposable.Add(Streams::Subscribe<Amf>(SyncEvent::ArbitraryRequest, [this](const Amf& request) { OnArbitraryRequest(request); }));
    _disposable.Add(Streams::Subscribe(SyncEvent::ReloadApp, [this] { _esrvManager->Disconnect(); }));
}

EsrvController::~EsrvController() { Dispose(); }

void EsrvController::Tick() { _esrvManager->Tick(); }

void EsrvController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _disposable.Dispose();
    _esrvManager->Disconnect();
}

void EsrvController::OnArbitraryRequest(const Amf& request) {
    const Amf req = request["req"];
    if (!req.IsString()) {
        ::Platform::Log::Info("#esrv# arbitraryRequest without a \"req\" text: nothing runs");
        return;
    }
    if (req.StringValue() != "clientCommand") return;
    const Amf params = request["params"];
    if (!params.IsObject()) {
        ::Platform::Log::Info("#esrv# clientCommand without a \"params\" object: nothing runs");
        return;
    }
    // Read as text straight from the value, so quotes and non-ASCII text survive.
    const Amf command = params["command"];
    if (!command.IsString() || command.StringValue().empty()) {
        ::Platform::Log::Info("#esrv# clientCommand without a \"command\" text: nothing runs");
        return;
    }
    const std::string line = command.StringValue();
    if (line.size() > MaxCommandLength) {
        ::Platform::Log::Info("#esrv# clientCommand of " + std::to_string(line.size()) + " bytes is over " +
                            std::to_string(MaxCommandLength) + ": nothing runs");
        return;
    }
    ::Platform::Log::Info("#esrv# clientCommand: " + line);
    IConsole* console = IConsole::Installed();
    if (console == nullptr) {
        ::Platform::Log::Info("#esrv# no console is installed: nothing runs");
        return;
    }
    // A refused line is the console's business; it never reaches the frame.
    try {
        console->Run(line);
    } catch (const std::exception& error) {
        ::Platform::Log::Warning("#esrv# clientCommand refused: " + std::string(error.what()));
    } catch (...) {
        ::Platform::Log::Warning("#esrv# clientCommand refused");
    }
}

}  // namespace ORV::Project
