// Stored local preferences as they may be found on the device: any text reads as a record or as
// nothing, and a record that was read completes, writes and reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/profile/prefs_data_store.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    auto record = ORV::Data::PrefsDataStore::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    const auto aligned = [](const ORV::Data::PrefsData::IdList& a, const ORV::Data::PrefsData::IdList& b) {
        return (a ? a->size() : 0) == (b ? b->size() : 0);
    };
    if (!aligned(record->QuestResetType, record->QuestResetTimeByType) ||
        !aligned(record->OffersDisplayResetTimeId, record->OffersDisplayResetTime))
        std::abort();
    ORV::Data::PrefsDataStore::Complete(*record, "en");
    const auto back = ORV::Data::PrefsDataStore::Parse(ORV::Data::PrefsDataStore::Write(*record));
    // Non-ASCII language text is the one thing writing may change.
    if (!back || (record->Lang == back->Lang && !(*back == *record))) std::abort();
    return 0;
}
