/*
 * Answers static Java lookups from maps kept in the current client context and keyed by class and
 * member name. The static setters fill the maps, and a handle's calls join its class name with the
 * member asked for; a key that is not found throws. The same state counts the live handles.
 */
#include "platform/engine/android_java.h"

#include <map>
#include <utility>

#include "platform/context/client_context.h"

namespace Platform::Engine {
namespace {

using Key = std::pair<std::string, std::string>;

struct Bridge {
    // Each kind of member has its own map, so a name installed as a field is still missing as a
    // method.
    std::map<Key, int, std::less<>> Ints{{{"android.os.Build$VERSION", "SDK_INT"}, 34}};
    std::map<Key, bool, std::less<>> Bools;
    std::map<Key, AndroidJavaClass::IntArrayCall, std::less<>> IntArrays;
    int OpenHandles = 0;
};

Bridge& Current() { return ClientContext::Current().Get<Bridge>(); }

Key MakeKey(std::string_view className, std::string_view member) {
    return {std::string(className), std::string(member)};
}

// Being noreturn, it lets callers use their iterator straight after the check. A missing field
// reads "java.lang.NoSuchFieldError: a.B.SDK_INT".
[[noreturn]] void Missing(std::string_view error, std::string_view className, std::string_view member) {
    throw AndroidJavaException(std::string(error) + ": " + std::string(className) + "." + std::string(member));
}

}  // namespace

AndroidJavaClass::AndroidJavaClass(std::string className) : _className(std::move(className)) { ++Current().OpenHandles; }

AndroidJavaClass::~AndroidJavaClass() {
    // Find can answer null, and then there is no count to lower.
    if (auto* bridge = ClientContext::Current().Find<Bridge>()) --bridge->OpenHandles;
}

int AndroidJavaClass::GetStaticInt(std::string_view field) const {
    const Bridge& bridge = Current();
    const auto it = bridge.Ints.find(MakeKey(_className, field));
    if (it == bridge.Ints.end()) Missing("java.lang.NoSuchFieldError", _className, field);
    return it->second;
}

bool AndroidJavaClass::CallStaticBool(std::string_view method) const {
    const Bridge& bridge = Current();
    const auto it = bridge.Bools.find(MakeKey(_className, method));
    if (it == bridge.Bools.end()) Missing("java.lang.NoSuchMethodError", _className, method);
    return it->second;
}

std::vector<int> AndroidJavaClass::CallStaticIntArray(std::string_view method, const AndroidJavaObject& argument) const {
    // Copied: the call may install other answers.
    IntArrayCall call;
    {
        const Bridge& bridge = Current();
        const auto it = bridge.IntArrays.find(MakeKey(_className, method));
        // An entry that holds an empty function counts as missing too, so the call below always
        // has a target.
        if (it == bridge.IntArrays.end() || !it->second) Missing("java.lang.NoSuchMethodError", _className, method);
        call = it->second;
    }
    return call(argument);
}

void AndroidJavaClass::SetStaticInt(std::string_view className, std::string_view field, int value) {
    // Inserts or overwrites: setting SDK_INT to 26 replaces the initial 34 for handles already
    // open as well, since they look it up on each call.
    Current().Ints[MakeKey(className, field)] = value;
}

void AndroidJavaClass::SetStaticBool(std::string_view className, std::string_view method, bool value) {
    Current().Bools[MakeKey(className, method)] = value;
}

void AndroidJavaClass::SetStaticIntArray(std::string_view className, std::string_view method, IntArrayCall call) {
    Current().IntArrays[MakeKey(className, method)] = std::move(call);
}

int AndroidJavaClass::OpenHandles() { return Current().OpenHandles; }

AndroidJavaObject AndroidJavaClass::CurrentActivity() { return {"android.app.Activity"}; }

}  // namespace Platform::Engine
