#pragma once
// Stands in for the sound system in battle tests: notes every sound-chain request with the
// chain's name, its scope and the simulation frame it was made on.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/reactive/disposable.h"

namespace ORV::Battle::Views::Testing {

struct SoundRequest {
    std::string Chain{};
    std::any Scope{};
    std::int32_t Frame = 0;
};

class RecordingSoundSink {
public:
    // `frame` reads the simulation frame; absent: 0.
    explicit RecordingSoundSink(std::function<std::int32_t()> frame = {});
    std::vector<SoundRequest> Requests;
    // The chains in order.
    std::vector<std::string> Chains() const;

private:
    std::function<std::int32_t()> _frame;
    Platform::Reactive::Disposable _subscription;
};

}  // namespace ORV::Battle::Views::Testing
