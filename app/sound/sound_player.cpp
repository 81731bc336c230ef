/*
 * Turns a view's enabling, disabling and animation events into ExecuteChain and Stop events on
 * Streams. Scoped starts and the stop in OnDisable carry the same game object, which is how that
 * stop finds the sounds; a chain played unscoped is out of its reach.
 */
#include "app/sound/sound_player.h"

#include <any>
#include <memory>

#include "core/events/streams.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/log/log.h"

namespace ORV::Sound {

using Modules::Streams::Core::Streams;

namespace {

// Cast to Object*, as std::any matches exact types and SoundScope::FromAny looks for that one.
std::any ScopeOf(Platform::Engine::GameObject& object) { return std::any(static_cast<Platform::Engine::Object*>(&object)); }

}  // namespace

void SoundPlayer::OnEnable() {
    // Neither a path nor a set asset means no idle sound, so the link is not resolved.
    if (Idle.Path.empty() && Idle.DirtyAsset() == nullptr) return;
    if (auto chain = Idle.Asset()) Streams::Raise(SoundEvent::ExecuteChain, chain, ScopeOf(GetGameObject()));
}

void SoundPlayer::OnDisable() {
    if (!Unstoppable) Streams::Raise(SoundEvent::Stop, ScopeOf(GetGameObject()));
}

void SoundPlayer::PlayEvent(int index) {
    if (index >= 0 && index < static_cast<int>(Actions.size())) {
        if (auto chain = Actions[static_cast<std::size_t>(index)].Asset()) {
            Streams::Raise(SoundEvent::ExecuteChain, chain, ScopeOf(GetGameObject()));
            return;
        }
    }
    // Reached by an index out of range and by a link with no asset alike.
    Platform::Log::Error("Wrong index=" + std::to_string(index) + " from PlayEvent animation event in " + GetGameObject().Name());
}

void SoundPlayer::PlayCustomEventByPath(std::string_view assetPath) { PlayByPath(assetPath, true); }

void SoundPlayer::PlayUnstoppableCustomEventByPath(std::string_view assetPath) { PlayByPath(assetPath, false); }

void SoundPlayer::PlayByPath(std::string_view assetPath, bool scoped) {
    if (assetPath.empty()) return;
    auto chain = Platform::Engine::Resources::Default().Load<SoundActionChainConfig>(assetPath);
    if (!chain) {
        Platform::Log::Error("[SoundPlayer] Can't play sound event with path=" + std::string(assetPath));
        return;
    }
    Streams::Raise(SoundEvent::ExecuteChain, chain, scoped ? ScopeOf(GetGameObject()) : std::any());
}

}  // namespace ORV::Sound
