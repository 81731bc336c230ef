#include "app/profile/rollback_book.h"

#include <string>
#include <utility>

#include "net/commands/command_base.h"
#include "platform/log/log.h"

namespace ORV::Project {

RollbackBook::RollbackBook() : _records(std::make_shared<Records>()) {}

void RollbackBook::Clear() {
    // The commands' callbacks hold only a weak reference: they find nothing once this is gone.
    _records = std::make_shared<Records>();
}

void RollbackBook::Track(Modules::ServerConnection::CommandBase& command, UndoRecord record, std::function<void()> reraise) {
    if (record.Empty()) return;
    const std::uint64_t id = _records->NextId++;
    _records->Entries.emplace(id, Record{std::move(record), std::move(reraise)});
    std::weak_ptr<Records> weak = _records;
    const std::string name = command.CommandEvent();
    const bool cached = command.NeedCaching();
    command.OnSuccess.Add([weak, id](const Amf&) {
        if (auto records = weak.lock()) records->Entries.erase(id);
    });
    command.OnError.Add([weak, id, name](const std::string& error) { End(weak, id, name, "refused", &error); });
    command.OnTransportError.Add([weak, id, name, cached](const std::string& error) {
        if (cached) {
            // Kept and replayed by the session: the change stands.
            if (auto records = weak.lock()) records->Entries.erase(id);
            return;
        }
        End(weak, id, name, "not delivered", &error);
    });
}

void RollbackBook::End(const std::weak_ptr<Records>& weak, std::uint64_t id, const std::string& command,
                       const char* outcome, const std::string* error) {
    auto records = weak.lock();
    if (!records) return;
    auto found = records->Entries.find(id);
    if (found == records->Entries.end()) return;
    Record record = std::move(found->second);
    records->Entries.erase(found);
    const std::size_t restored = record.Undo.Undo();
    if (record.Reraise) record.Reraise();
    ::Platform::Log::Warning("#esrv# " + command + " " + outcome + " (" + (error ? *error : std::string()) +
                             "): the local change is undone, " + std::to_string(restored) + " field(s) put back");
}

}  // namespace ORV::Project
