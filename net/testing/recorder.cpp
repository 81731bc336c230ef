/*
 * Keeps a log of traffic in memory and, once a file is open, in that file too. Frame() and
 * Request() build entries and pass them to Add(), which writes and stores each under one lock, so
 * file and memory keep the same order. Readers get copies that later calls don't change.
 */
#include "net/testing/recorder.h"

#include <nlohmann/json.hpp>

#include "core/amf/amf.h"

namespace Modules::ServerConnection::Testing {

void Recorder::RecordTo(const std::string& path) {
    std::lock_guard lock(_mutex);
    // Existing content is kept, and entries recorded before this call are not written to the file.
    _file.open(path, std::ios::app);
}

void Recorder::Frame(const std::string& channel, const std::string& direction, std::span<const std::uint8_t> message) {
    Amf value;
    const auto used = message.empty() ? -1 : value.Decode(message.data(), message.size());
    // A message that doesn't decode is still recorded, with this text and its real size.
    std::string text = used < 0 ? "(not AMF3)" : value.Dump();
    Add({channel, direction, "frame", std::move(text), message.size()});
}

void Recorder::Request(const std::string& channel, const std::string& method, const std::string& path,
                       std::size_t bodySize) {
    Add({channel, "in", "request", method + " " + path, bodySize});
}

void Recorder::Add(RecordedEntry entry) {
    std::lock_guard lock(_mutex);
    if (_file.is_open()) {
        nlohmann::json line{{"channel", entry.Channel}, {"direction", entry.Direction}, {"kind", entry.Kind},
                            {"text", entry.Text}, {"size", entry.Size}};
        _file << line.dump() << '\n';
        // Flushed per entry, so that the lines can be read while the process still runs.
        _file.flush();
    }
    // Last, because the move empties the strings that the JSON line is made from.
    _entries.push_back(std::move(entry));
}

std::vector<RecordedEntry> Recorder::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> Recorder::Frames(const std::string& channel, const std::string& direction) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> frames;
    for (const auto& entry : _entries)
        if (entry.Kind == "frame" && entry.Channel == channel && entry.Direction == direction) frames.push_back(entry.Text);
    return frames;
}

void Recorder::Clear() {
    std::lock_guard lock(_mutex);
    // Only the memory is cleared; lines already written stay in the file.
    _entries.clear();
}

}  // namespace Modules::ServerConnection::Testing
