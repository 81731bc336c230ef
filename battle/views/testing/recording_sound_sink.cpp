/*
 * Listens for sound-chain requests on the event streams and appends each to a list that can be
 * read back in order.
 */
#include "battle/views/testing/recording_sound_sink.h"

#include <memory>

#include "core/events/streams.h"
#include "core/sound/sound_assets.h"

namespace ORV::Battle::Views::Testing {

// The callback captures this, so the sink must stay in place while subscribed.
RecordingSoundSink::RecordingSoundSink(std::function<std::int32_t()> frame)
    : _frame(std::move(frame)),
      _subscription(Modules::Streams::Core::Streams::Subscribe<std::shared_ptr<Sound::SoundActionChainConfig>, std::any>(
          SoundEvent::ExecuteChain,
          [this](const std::shared_ptr<Sound::SoundActionChainConfig>& chain, const std::any& scope) {
              // A null chain is still noted, under an empty name.
              Requests.push_back({chain ? chain->Name : std::string(), scope, _frame ? _frame() : 0});
          })) {}

std::vector<std::string> RecordingSoundSink::Chains() const {
    std::vector<std::string> chains;
    for (const auto& request : Requests) chains.push_back(request.Chain);
    return chains;
}

}  // namespace ORV::Battle::Views::Testing
