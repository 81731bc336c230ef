// A content source is designer text: compiling any text as any table gives its AMF3 tree or a
// ContentError naming the source, never a crash or another error. The first byte picks the table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "platform/log/log.h"
#include "data/sources/content_error.h"
#include "data/sources/content_tables.h"
#include "data/sources/table_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    if (size == 0) return 0;
    const auto tables = ORV::Data::Sources::Tables();
    const auto& table = tables[data[0] % tables.size()];
    try {
        const Amf tree =
            ORV::Data::Sources::CompileTable(table, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), "en/fuzz.json");
        Amf::Strap strap;
        tree.Encode(strap);
    } catch (const ORV::Data::Sources::ContentError&) {
    }
    return 0;
}
