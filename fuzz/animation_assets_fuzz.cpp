// Animation clips, controllers and skeleton data are asset files: any bytes as any of the three
// load or are logged and give nothing, never a crash.
#include <cstddef>
#include <cstdint>

#include "fuzz/resource_file.h"
#include "platform/animation/animation_assets.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_data.h"
#include "platform/engine/resources.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    Platform::Engine::Resources resources;
    resources.SetRoot(Fuzz::ResourceRoot());
    Platform::Animation::RegisterAnimationLoaders(resources);
    (void)resources.Load<Platform::Animation::AnimationClip>(Fuzz::WriteResource("animation/clips/fuzzed", data, size));
    (void)resources.Load<Platform::Animation::AnimatorController>(Fuzz::WriteResource("animation/controllers/fuzzed", data, size));
    (void)resources.Load<Platform::Animation::SkeletonData>(Fuzz::WriteResource("animation/skeletons/fuzzed", data, size));
    return 0;
}
