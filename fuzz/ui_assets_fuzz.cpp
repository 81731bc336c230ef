// Sprite and material files are asset JSON: any bytes as either load or are logged and give
// nothing, never a crash.
#include <cstddef>
#include <cstdint>

#include "fuzz/resource_file.h"
#include "platform/engine/resources.h"
#include "platform/log/log.h"
#include "platform/ui/material.h"
#include "platform/ui/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    Platform::Engine::Resources resources;
    resources.SetRoot(Fuzz::ResourceRoot());
    Platform::UI::Sprite::RegisterLoader(resources);
    Platform::UI::Material::RegisterLoader(resources);
    (void)resources.Load<Platform::UI::Sprite>(Fuzz::WriteResource("sprites/fuzzed", data, size));
    (void)resources.Load<Platform::UI::Material>(Fuzz::WriteResource("materials/fuzzed", data, size));
    return 0;
}
