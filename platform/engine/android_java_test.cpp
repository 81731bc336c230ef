/*
 * Checks the bridge's preset, installed and missing answers, and that a handle is counted only
 * while it lives.
 */
#include "platform/engine/android_java.h"

#include <gtest/gtest.h>

#include <vector>

namespace Platform::Engine {
namespace {

TEST(AndroidJava, AnswersWhatWasInstalledAndFailsLikeJavaOtherwise) {
    {
        const AndroidJavaClass version("android.os.Build$VERSION");
        EXPECT_EQ(version.GetStaticInt("SDK_INT"), 34) << "a current phone until set";
        EXPECT_EQ(AndroidJavaClass::OpenHandles(), 1);
    }
    EXPECT_EQ(AndroidJavaClass::OpenHandles(), 0);

    AndroidJavaClass::SetStaticInt("android.os.Build$VERSION", "SDK_INT", 26);
    AndroidJavaClass::SetStaticBool("a.B", "isX", true);
    AndroidJavaClass::SetStaticIntArray("a.B", "size", [](const AndroidJavaObject& activity) {
        // The name's length proves that the argument arrived: "abc" gives 3, next to the fixed 2.
        return std::vector<int>{static_cast<int>(activity.ClassName.size()), 2};
    });
    const AndroidJavaClass b("a.B");
    // A new handle sees 26, because answers belong to the class name and not to a handle.
    EXPECT_EQ(AndroidJavaClass("android.os.Build$VERSION").GetStaticInt("SDK_INT"), 26);
    EXPECT_TRUE(b.CallStaticBool("isX"));
    EXPECT_EQ(b.CallStaticIntArray("size", {"abc"}), (std::vector<int>{3, 2}));
    EXPECT_THROW(b.CallStaticBool("isY"), AndroidJavaException);
    // SDK_INT is installed under another class, so the key with "a.B" is not found.
    EXPECT_THROW(b.GetStaticInt("SDK_INT"), AndroidJavaException);
    EXPECT_THROW(b.CallStaticIntArray("other", AndroidJavaClass::CurrentActivity()), AndroidJavaException);
}

}  // namespace
}  // namespace Platform::Engine
