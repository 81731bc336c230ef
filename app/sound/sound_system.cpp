/*
 * Supplies the base class with emitters: instances of one template come from the pool and go back
 * when deactivated.
 */
#include "app/sound/sound_system.h"

#include "platform/audio/audio_source.h"

namespace ORV::Sound {

SoundSystem::SoundSystem() : _prototype(Platform::Engine::GameObject::CreateTemplate("Sound")) {
    _prototype->AddComponent<Platform::Audio::AudioSource>();
    _prototype->AddComponent<Sound>();
    _soundPool.Reserve(*_prototype, ReservedEmitters);
}

SoundSystem::~SoundSystem() { Dispose(); }

void SoundSystem::Dispose() {
    // Makes the destructor's call after an explicit Dispose a no-op.
    if (!_prototype) return;
    // Finishing live sounds ends in DestroySound, so it comes before the pool and the prototype
    // are released.
    SoundSystemBase::Dispose();
    _soundPool.Dispose();
    _prototype.reset();
}

Sound* SoundSystem::CreateSound() {
    if (!_prototype) return nullptr;
    Sound* sound = _soundPool.Get<Sound>(*_prototype);
    if (sound != nullptr) sound->Bind(sound->GetGameObject().GetComponent<Platform::Audio::AudioSource>());
    return sound;
}

void SoundSystem::DestroySound(Sound& sound) { sound.GetGameObject().SetActive(false); }

}  // namespace ORV::Sound
