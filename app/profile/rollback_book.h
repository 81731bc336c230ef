#pragma once
// The undo records of a controller's optimistic changes, each kept until its command ends. An
// "err" reply, or a transport error or time-out of a command that is not cached, undoes the
// change (see UndoRecord), raises again the events it raised and logs one warning naming the
// command and its outcome. A cached command that could not be sent is replayed later and keeps
// the change; success drops the record. Clear (the controller's disposal) drops every record,
// and an outcome that comes later changes nothing. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/profile/undo_record.h"

namespace Modules::ServerConnection {
class CommandBase;
}

namespace ORV::Project {

class RollbackBook {
public:
    RollbackBook() { _records.reserve(8); }
    ~RollbackBook() { Clear(); }
    RollbackBook(const RollbackBook&) = delete;
    RollbackBook& operator=(const RollbackBook&) = delete;

    // Call before the command is sent; an empty record is not kept. reraise may be empty.
    void Track(Modules::ServerConnection::CommandBase& command, UndoRecord record, std::function<void()> reraise);
    void Clear();
    std::size_t Pending() const { return _records.size(); }

private:
    // One allocation per change: the record, which the command's callbacks see weakly.
    struct Record {
        RollbackBook* Book = nullptr;
        UndoRecord Undo;
        std::function<void()> Reraise;
        std::string Command;
        bool Cached = false;
    };
    void Drop(const Record* record);
    static void End(const std::weak_ptr<Record>& weak, const char* outcome, const std::string& error);

    std::vector<std::shared_ptr<Record>> _records;
};

}  // namespace ORV::Project
