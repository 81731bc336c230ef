#pragma once
// The undo records of a controller's optimistic changes, each kept until its command ends. An
// "err" reply, or a transport error or time-out of a command that is not cached, undoes the
// change (see UndoRecord), raises again the events it raised and logs one warning naming the
// command and its outcome. A cached command that could not be sent is replayed later and keeps
// the change; success drops the record. Clear (the controller's disposal) drops every record,
// and an outcome that comes later changes nothing. Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "app/profile/undo_record.h"

namespace Modules::ServerConnection {
class CommandBase;
}

namespace ORV::Project {

class RollbackBook {
public:
    RollbackBook();
    ~RollbackBook() { Clear(); }
    RollbackBook(const RollbackBook&) = delete;
    RollbackBook& operator=(const RollbackBook&) = delete;

    // Call before the command is sent; an empty record is not kept. reraise may be empty.
    void Track(Modules::ServerConnection::CommandBase& command, UndoRecord record, std::function<void()> reraise);
    void Clear();
    std::size_t Pending() const { return _records ? _records->Entries.size() : 0; }

private:
    struct Record {
        UndoRecord Undo;
        std::function<void()> Reraise;
    };
    struct Records {
        std::map<std::uint64_t, Record> Entries;
        std::uint64_t NextId = 1;
    };
    static void End(const std::weak_ptr<Records>& records, std::uint64_t id, const std::string& command,
                    const char* outcome, const std::string* error);

    std::shared_ptr<Records> _records;
};

}  // namespace ORV::Project
