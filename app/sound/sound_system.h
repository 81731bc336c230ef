#pragma once
// The sound system over the pool of emitters: a "Sound" template with an audio source and a
// Sound component, 10 emitters reserved up front, all kept across scene loads. A finished sound's
// emitter is deactivated, which frees it in the pool.

#include <memory>

#include "app/sound/sound_system_base.h"
#include "core/pools/sound_pool.h"
#include "platform/engine/game_object.h"

namespace ORV::Sound {

class SoundSystem final : public SoundSystemBase {
public:
    static constexpr int ReservedEmitters = 10;

    SoundSystem();
    ~SoundSystem() override;
    void Dispose() override;

    int FreeEmitters() const { return _prototype ? _soundPool.Count(*_prototype, false) : 0; }

protected:
    Sound* CreateSound() override;
    void DestroySound(Sound& sound) override;

private:
    Project::SoundPool _soundPool;
    std::shared_ptr<Platform::Engine::GameObject> _prototype;
};

}  // namespace ORV::Sound
