#pragma once
// The sound system's own pool of sound emitters: plain engine copies (no container) that
// survive scene loads until the pool is disposed. The sound system owns it, reserves its
// emitters when it is made and disposes it with itself. Main thread.

#include <memory>

#include "core/pools/instance_pool.h"
#include "platform/reactive/disposable.h"

namespace ORV::Project {

class SoundPool final : public Platform::Reactive::IDisposable {
public:
    SoundPool();
    ~SoundPool() override { _pool.DestroyAll(); }
    SoundPool(const SoundPool&) = delete;
    SoundPool& operator=(const SoundPool&) = delete;

    Platform::Engine::GameObject& Get(Platform::Engine::GameObject& original) { return _pool.Get(original, _activator); }
    template <class T>
    T* Get(Platform::Engine::GameObject& original) {
        return Get(original).GetComponent<T>();
    }
    void Reserve(Platform::Engine::GameObject& original, int count);
    int Count(const Platform::Engine::GameObject& original, bool all) const { return _pool.Count(original, all); }
    Platform::Engine::GameObject& GetEmptyObject();
    void ReleaseAll() { _pool.ReleaseAll(); }
    // Both destroy every instance.
    void Clear() { _pool.DestroyAll(); }
    void Dispose() override { _pool.DestroyAll(); }

private:
    InstancePool _pool;
    InstancePool::Activator _activator;
    std::shared_ptr<Platform::Engine::GameObject> _emptyTemplate;
};

}  // namespace ORV::Project
