#include "data/content/content_intervals.h"

#include "data/content/content_row_impl.h"
#include "platform/random/random.h"

namespace ServerData {

float FloatInterval::GetRandom() const { return GetRandom(Platform::Random::Random::Global()); }

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::IntInterval);
CB_CONTENT_ROW_INSTANCE(ServerData::FloatInterval);
CB_CONTENT_ROW_INSTANCE(ServerData::CoordsInfo);
