/*
 * Ties each undo record to the outcome callbacks of its command. The book owns the records and the
 * callbacks hold weak pointers, so a callback that runs after its record is dropped does nothing.
 * Success, or a transport error of a cached command, drops the record; the other outcomes go
 * through End, which undoes the change.
 */
#include "app/profile/rollback_book.h"

#include <algorithm>
#include <string>
#include <utility>

#include "net/commands/command_base.h"
#include "platform/log/log.h"

namespace ORV::Project {

void RollbackBook::Clear() {
    // The commands' callbacks hold only weak references: they find nothing once these are gone.
    for (const auto& record : _records) record->Book = nullptr;
    _records.clear();
}

void RollbackBook::Drop(const Record* record) {
    // Matched by address, as two commands may carry equal changes.
    const auto found = std::find_if(_records.begin(), _records.end(),
                                    [record](const std::shared_ptr<Record>& kept) { return kept.get() == record; });
    if (found != _records.end()) _records.erase(found);
}

void RollbackBook::Track(Modules::ServerConnection::CommandBase& command, UndoRecord record, std::function<void()> reraise) {
    if (record.Empty()) return;
    auto kept = std::make_shared<Record>(Record{this, std::move(record), std::move(reraise), command.CommandEvent(),
                                                command.NeedCaching()});
    std::weak_ptr<Record> weak = kept;
    _records.push_back(std::move(kept));
    command.OnSuccess.Add([weak](const Amf&) {
        if (auto record = weak.lock(); record && record->Book) record->Book->Drop(record.get());
    });
    command.OnError.Add([weak](const std::string& error) { End(weak, "refused", error); });
    command.OnTransportError.Add([weak](const std::string& error) {
        auto record = weak.lock();
        // Cached was read when the command was tracked, not when it failed.
        if (record && record->Cached) {
            // Kept and replayed by the session: the change stands.
            if (record->Book) record->Book->Drop(record.get());
            return;
        }
        End(weak, "not delivered", error);
    });
}

void RollbackBook::End(const std::weak_ptr<Record>& weak, const char* outcome, const std::string& error) {
    auto record = weak.lock();
    if (!record || !record->Book) return;
    // Taken out of the book before anything is undone, so that events raised below, which may
    // track or clear records, meet a book without this one. The locked pointer keeps the record
    // alive until the end.
    record->Book->Drop(record.get());
    record->Book = nullptr;
    const std::size_t restored = record->Undo.Undo();
    // Comes after the undo, so that listeners read the restored values.
    if (record->Reraise) record->Reraise();
    ::Platform::Log::Warning("#esrv# " + record->Command + " " + outcome + " (" + error +
                             "): the local change is undone, " + std::to_string(restored) + " field(s) put back");
}

}  // namespace ORV::Project
