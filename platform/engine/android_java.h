#pragma once
// The engine's bridge to the Java side of an Android build, as far as the client calls it:
// static int fields, and static methods of named Java classes that take nothing and answer a
// bool, or take an object (the current activity) and answer an int array. Headless there is no
// Java: each member answers what the client or a test installed for it in the current client
// context, and one nobody installed fails as Java does, with AndroidJavaException. The one
// member present from the start is "android.os.Build$VERSION".SDK_INT, 34 (a current phone),
// so code that asks the platform level works unconfigured. A class handle is open while its
// AndroidJavaClass lives; OpenHandles lets tests see that callers release theirs. Main thread.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Engine {

class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A Java object handed to a call; only its class is known headless.
struct AndroidJavaObject {
    std::string ClassName;
};

class AndroidJavaClass {
public:
    using IntArrayCall = std::function<std::vector<int>(const AndroidJavaObject&)>;

    explicit AndroidJavaClass(std::string className);
    ~AndroidJavaClass();
    AndroidJavaClass(const AndroidJavaClass&) = delete;
    AndroidJavaClass& operator=(const AndroidJavaClass&) = delete;

    const std::string& ClassName() const { return _className; }

    int GetStaticInt(std::string_view field) const;
    bool CallStaticBool(std::string_view method) const;
    // What the installed call throws reaches the caller as it is.
    std::vector<int> CallStaticIntArray(std::string_view method, const AndroidJavaObject& argument) const;

    // ---- the bridge's answers in the current client context
    static void SetStaticInt(std::string_view className, std::string_view field, int value);
    static void SetStaticBool(std::string_view className, std::string_view method, bool value);
    static void SetStaticIntArray(std::string_view className, std::string_view method, IntArrayCall call);
    // Class handles made and not yet released.
    static int OpenHandles();
    // The engine's current activity.
    static AndroidJavaObject CurrentActivity();

private:
    std::string _className;
};

}  // namespace Platform::Engine
