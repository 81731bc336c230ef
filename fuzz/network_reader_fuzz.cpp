// Battle messages come from other players: the reader must fail only with std::out_of_range,
// allocate no more than the message justifies, and whatever it reads must re-write (the writer
// refusing it is a crash) and read back the same.
// The first byte chooses the schema: even bytes read a full payload (numbers, texts, a list of
// nested records), odd bytes run a script of single reads chosen by the message itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"
#include "core/battle_net/testing/sample_payload.h"

namespace {

using Modules::Network::NetworkReader;
using Modules::Network::NetworkWriter;
using Modules::Network::Testing::SamplePayload;
using Modules::Network::Testing::SampleUnit;

std::vector<std::uint8_t> Write(const SamplePayload& payload, NetworkWriter& writer) {
    writer.SeekZero();
    payload.Serialize(writer);
    auto bytes = writer.AsArraySegment().Bytes();
    return {bytes.begin(), bytes.end()};
}

void ReadPayload(std::span<const std::uint8_t> message) {
    static NetworkReader reader;
    static NetworkWriter writer;
    static SamplePayload payload;  // pooled: reused with its old values, like DataFactory's
    reader.Replace(message);
    try {
        payload.Deserialize(reader);
    } catch (const std::out_of_range&) {
        return;
    }
    if (payload.Units.size() * SampleUnit::MinBytes > message.size()) std::abort();
    // What was read re-writes to bytes that read back to the same bytes.
    const auto first = Write(payload, writer);
    reader.Replace(first);
    SamplePayload again;
    again.Deserialize(reader);
    if (Write(again, writer) != first) std::abort();
}

// A text that was read writes and reads back unchanged.
void RewriteText(const std::string& text) {
    static NetworkWriter writer;
    static NetworkReader reader;
    writer.SeekZero();
    try {
        writer.Write(text);
    } catch (const std::out_of_range&) {
        std::abort();  // not the script's read failure
    }
    reader.Replace(writer.AsArraySegment().Bytes());
    if (reader.ReadString() != text) std::abort();
}

void ReadScript(std::span<const std::uint8_t> message) {
    static NetworkReader reader;
    std::string text;
    reader.Replace(message);
    try {
        for (;;) {
            switch (reader.ReadPackedUInt32() % 7) {
                case 0: reader.ReadPackedUInt32(); break;
                case 1: reader.ReadInt32(); break;
                case 2: reader.ReadSingle(); break;
                case 3: reader.ReadBoolean(); break;
                case 4:
                    reader.ReadString(text);
                    RewriteText(text);
                    break;
                case 5: RewriteText(reader.ReadString()); break;
                default: reader.ReadCount(reader.ReadPackedUInt32() % 16); break;
            }
        }
    } catch (const std::out_of_range&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> message(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        ReadPayload(message);
    } else {
        ReadScript(message);
    }
    return 0;
}
