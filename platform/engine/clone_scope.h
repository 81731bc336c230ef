#pragma once
// How Instantiate copies references. While a subtree is copied, every Ref<T> built or assigned
// on this thread is noted here; once the whole subtree is copied, each noted reference whose
// target was copied is pointed at that copy. A reference to anything outside the subtree, or
// to nothing, stays as it is. So a component's Ref fields (in vectors and nested values too)
// follow the copy without the component saying anything about them.

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace Platform::Engine {

class Object;

class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    // The scope that is copying on this thread; nullptr outside a copy.
    static CloneScope* Current() noexcept;

    void AddCopy(const Object& original, Object& copy);
    // The slot of a reference built or assigned during the copy, and the same slot's end.
    void Note(std::weak_ptr<Object>& slot);
    void Forget(std::weak_ptr<Object>& slot) noexcept;
    // Stops noting and points every noted reference at the copy of its target.
    void Retarget();

private:
    void Leave() noexcept;

    CloneScope* _previous;
    bool _active = true;
    // Looked up, and walked only to retarget, where each step touches its own reference alone:
    // their order can't show in the result.
    std::unordered_map<const Object*, Object*> _copies;
    std::unordered_set<std::weak_ptr<Object>*> _references;
};

}  // namespace Platform::Engine
