// A fact file of the designer database, read through the engine's resources as the client reads
// it: any bytes, as a fact of any registered kind or as the database file, load or are logged
// and give nothing, never a crash.
#include <cstddef>
#include <cstdint>

#include "core/facts/db.h"
#include "core/facts/fact.h"
#include "core/facts/fact_kinds.h"
#include "data/facts/designer_facts.h"
#include "fuzz/resource_file.h"
#include "platform/engine/resources.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    static const bool registered = [] {
        ORV::Data::RegisterDesignerFactKinds();
        return true;
    }();
    (void)registered;
    Platform::Engine::Resources resources;
    resources.SetRoot(Fuzz::ResourceRoot());
    ORV::Facts::FactKinds::InstallLoaders(resources);
    (void)resources.Load<ORV::Facts::Fact>(Fuzz::WriteResource("Facts/Fuzzed", data, size));
    (void)resources.Load<ORV::Facts::DB>(Fuzz::WriteResource("Facts/Database", data, size));
    ORV::Facts::DB::ResetForTests();
    return 0;
}
