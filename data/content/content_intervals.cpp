#include "data/content/content_intervals.h"

#include "platform/random/random.h"

namespace ServerData {

float FloatInterval::GetRandom() const { return GetRandom(Platform::Random::Random::Global()); }

}  // namespace ServerData
