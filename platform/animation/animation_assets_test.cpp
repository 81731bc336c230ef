/*
 * Checks the animation JSON formats in two ways: through Resources, on files written to a
 * temporary directory, and by calling the parsers on JSON in memory. The way decides how a failure
 * shows, as a null pointer with a logged error in the first case and as an exception in the
 * second. A last test runs the loaders over the shipped assets.
 */
#include "platform/animation/animation_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"

namespace Platform::Animation {
namespace {

using nlohmann::json;

// GoogleTest builds a new fixture for each test, so each starts with its own Resources and
// loaders, and no asset loaded by one test is seen by the next.
struct AssetFiles : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's files,
    // which matters because the destructor deletes the whole directory.
    std::filesystem::path Root =
        std::filesystem::path(testing::TempDir()) / ("animation_assets_test_" + std::to_string(::getpid()));
    Engine::Resources Resources;
    AssetFiles() {
        std::filesystem::create_directories(Root);
        Resources.SetRoot(Root);
        RegisterAnimationLoaders(Resources);
    }
    ~AssetFiles() override { std::filesystem::remove_all(Root); }
    // Takes the path in the form Load takes it, without the extension. Missing parent directories
    // are made first, as an ofstream doesn't create them. The temporary stream closes at the end
    // of its statement, so the file is complete before the test loads it.
    void Write(const std::string& path, const std::string& text) {
        const auto file = Root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

TEST_F(AssetFiles, AClipReadsItsCurvesEventsAndLoopFlag) {
    Write("animation/clips/pulse", R"({
        "loop": true,
        "curves": [
            {"path": "Icon", "property": "localScale.x", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]},
            {"property": "alpha", "keys": [[0, 0], [0.1, 1]]}
        ],
        "events": [
            {"time": 0.5, "function": "OnPulse", "int": 2},
            {"time": 0.25, "function": "OnPeak", "string": "big"},
            {"function": "OnStart", "object": "sounds/pop"}
        ]
    })");
    auto clip = Resources.Load<AnimationClip>("animation/clips/pulse");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "pulse") << "named after the file";
    EXPECT_TRUE(clip->IsLooping());
    // The last keys lie at 0.5 and 0.1, and the latest event at 0.5 too.
    EXPECT_EQ(clip->Length(), 0.5f);
    ASSERT_EQ(clip->Curves().size(), 2u);
    EXPECT_EQ(clip->Curves()[0].Path, "Icon");
    EXPECT_EQ(clip->Curves()[0].Property, ClipProperty::LocalScaleX);
    // Sampled at the time of a key, so the value can be compared exactly, without rounding from
    // interpolation.
    EXPECT_EQ(clip->Curves()[0].Curve.Evaluate(0.25f), 1.2f);
    EXPECT_EQ(clip->Curves()[1].Path, "");
    ASSERT_EQ(clip->Events().size(), 3u);
    // The events come out by time, not in file order: OnStart has no time and counts as 0, then
    // OnPeak at 0.25 and OnPulse at 0.5. Each argument is the one parameter its event sets.
    EXPECT_EQ(clip->Events()[0].Argument(), MessageArgument(AssetReference{"sounds/pop"}));
    EXPECT_EQ(clip->Events()[1].Argument(), MessageArgument(std::string("big")));
    EXPECT_EQ(clip->Events()[2].Argument(), MessageArgument(2));
}

TEST_F(AssetFiles, AControllerListsItsClipsByPath) {
    Write("animation/clips/show", R"({"name": "Show", "curves": [{"property": "alpha", "keys": [[0, 0], [0.75, 1]]}]})");
    // An empty object is a valid clip, as no field at its top level is required.
    Write("animation/clips/empty", R"({})");
    Write("animation/controllers/chest", R"({"clips": ["animation/clips/show", "animation/clips/empty"]})");
    auto controller = Resources.Load<AnimatorController>("animation/controllers/chest");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Clips.size(), 2u);
    EXPECT_EQ(controller->Clips[0]->Name(), "Show");
    EXPECT_EQ(controller->Clips[0]->Length(), 0.75f);
    EXPECT_EQ(controller->Clips[1]->Length(), 0.0f) << "a clip without keys";
    // Compares pointers, not contents: a load by path must give the very clip the controller
    // holds.
    EXPECT_EQ(controller->Clips[0], Resources.Load<AnimationClip>("animation/clips/show")) << "shared";
}

TEST_F(AssetFiles, SkeletonDataGivesTheDurations) {
    Write("animation/skeletons/knight", R"({"animations": [{"name": "idle", "duration": 1.5}, {"name": "still"}]})");
    auto data = Resources.Load<SkeletonData>("animation/skeletons/knight");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->FindAnimation("idle"), nullptr);
    EXPECT_EQ(data->FindAnimation("idle")->Duration, 1.5f);
    // The file gives this animation no duration, which reads as 0 and isn't an error.
    EXPECT_EQ(data->FindAnimation("still")->Duration, 0.0f);
}

TEST_F(AssetFiles, AMalformedFileIsLoggedAndGivesNothing) {
    // Created before the loads so that it catches what they log.
    LogCapture log;
    // The four files fail at different stages: broken on a field of the parsed clip, lost on a
    // clip it refers to, torn in the JSON parser and deep in the depth check before it.
    Write("animation/clips/broken", R"({"curves": [{"property": "rotation"}]})");
    Write("animation/controllers/lost", R"({"clips": ["animation/clips/none"]})");
    Write("animation/skeletons/torn", R"({"animations": [)");
    // The brackets balance, so this is well-formed JSON that only the depth limit can refuse.
    Write("animation/skeletons/deep", R"({"animations": )" + std::string(32000, '[') + std::string(32000, ']') + "}");
    EXPECT_EQ(Resources.Load<AnimationClip>("animation/clips/broken"), nullptr);
    EXPECT_EQ(Resources.Load<AnimatorController>("animation/controllers/lost"), nullptr);
    EXPECT_EQ(Resources.Load<SkeletonData>("animation/skeletons/torn"), nullptr);
    EXPECT_EQ(Resources.Load<SkeletonData>("animation/skeletons/deep"), nullptr);
    // Errors from the parsers name a field, those from reading the file name the file. The clip
    // that lost refers to doesn't exist and adds no line of its own, so four loads give four
    // lines, in load order.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Resource animation/clips/broken couldn't be loaded: curves[0].property: unknown property 'rotation'",
                  "Resource animation/controllers/lost couldn't be loaded: clips[0]: no clip 'animation/clips/none'",
                  "Resource animation/skeletons/torn couldn't be loaded: torn.json: not valid JSON",
                  "Resource animation/skeletons/deep couldn't be loaded: deep.json: JSON nested deeper than 256 levels"}));
}

TEST(AnimationAssets, FieldsOfTheWrongShapeNameTheirPlace) {
    struct Case {
        const char* Json;
        const char* Message;
    };
    // Each entry holds a single mistake, and the whole message must match, so a change of wording
    // or of the way places are built shows up here.
    const Case cases[] = {
        {R"([])", "$: expected an object"},
        {R"({"loop": 1})", "loop: expected true or false"},
        {R"({"curves": {}})", "curves: expected an array"},
        {R"({"curves": [{"keys": []}]})", "curves[0].property: missing"},
        {R"({"curves": [{"property": "alpha", "keys": [[0]]}]})", "curves[0].keys[0]: expected [time, value]"},
        {R"({"curves": [{"property": "alpha", "keys": [[0, "1"]]}]})", "curves[0].keys[0][1]: expected a number"},
        {R"({"curves": [{"path": 3, "property": "alpha"}]})", "curves[0].path: expected a string"},
        {R"({"events": [{"time": 1}]})", "events[0].function: missing"},
        {R"({"events": [{"function": "F", "int": 1.5}]})", "events[0].int: expected an integer"},
        {R"({"events": [{"function": "F", "object": 1}]})", "events[0].object: expected a string"},
    };
    for (const Case& c : cases) {
        try {
            ParseClip(json::parse(c.Json), "clip");
            // Reached only if nothing was thrown. An exception of another type passes the catch
            // and fails the test as well.
            ADD_FAILURE() << c.Json;
        } catch (const AnimationAssetError& e) {
            EXPECT_STREQ(e.what(), c.Message) << c.Json;
        }
    }
    // Only the exception type is checked here, not the place it names.
    EXPECT_THROW(ParseSkeletonData(json::parse(R"({"animations": [{"name": "a", "duration": -1}]})")),
                 AnimationAssetError);
}

TEST(AnimationAssets, EveryShippedFileLoads) {
    LogCapture log;
    Engine::Resources resources;
    resources.SetRoot(CB_ASSETS_DIR);
    RegisterAnimationLoaders(resources);
    EXPECT_FALSE(resources.LoadAll<AnimationClip>("animation/clips").empty());
    EXPECT_FALSE(resources.LoadAll<AnimatorController>("animation/controllers").empty());
    EXPECT_FALSE(resources.LoadAll<SkeletonData>("animation/skeletons").empty());
    // A malformed file is logged rather than thrown, and the checks above ask only for some result
    // of each type. The empty log, at every level, is what shows that no file failed.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Platform::Animation
