#pragma once
// Everything the loopback peers saw and sent, decoded: each frame's AMF3 message as text, each
// HTTP request's method, path and body. Kept in memory for tests and, when given a file,
// appended to it as JSON lines (tools/net_peer --record). Safe from any thread.

#include <cstdint>
#include <fstream>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Modules::ServerConnection::Testing {

struct RecordedEntry {
    std::string Channel;    // "tcp", "http", "https"
    std::string Direction;  // "in" (from the client) or "out"
    std::string Kind;       // "frame" or "request"
    std::string Text;       // the decoded message, or "METHOD path"
    std::size_t Size = 0;
};

class Recorder {
public:
    // Starts appending to the file as well.
    void RecordTo(const std::string& path);

    void Frame(const std::string& channel, const std::string& direction, std::span<const std::uint8_t> message);
    void Request(const std::string& channel, const std::string& method, const std::string& path, std::size_t bodySize);

    std::vector<RecordedEntry> Entries() const;
    // The decoded frames of one channel and direction.
    std::vector<std::string> Frames(const std::string& channel, const std::string& direction) const;
    void Clear();

private:
    void Add(RecordedEntry entry);

    mutable std::mutex _mutex;
    std::vector<RecordedEntry> _entries;
    std::ofstream _file;
};

}  // namespace Modules::ServerConnection::Testing
