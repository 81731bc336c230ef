#pragma once
// Steps a tween player once per frame with the engine's frame times (scaled and real); the
// start-up code registers one for the default player with the frame driver.

#include "platform/engine/tickable.h"
#include "platform/engine/time.h"
#include "platform/tween/tween_player.h"

namespace Platform::Tween {

class TweenTicker final : public Engine::ITickable {
public:
    explicit TweenTicker(TweenPlayer& player = TweenPlayer::Default()) : _player(player) {}
    void Tick() override { _player.Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime()); }

private:
    TweenPlayer& _player;
};

}  // namespace Platform::Tween
