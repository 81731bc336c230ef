/*
 * Defines the constructors of the range and grid cell records and compiles their readers once, for
 * other files to link against.
 */
#include "data/content/content_intervals.h"

#include "data/content/content_row_impl.h"
#include "platform/random/random.h"

namespace ServerData {

float FloatInterval::GetRandom() const { return GetRandom(Platform::Random::Random::Global()); }

}  // namespace ServerData

// Min() and Max() dereference Data without a null check, so it must start non-null; a fresh
// interval reads 0 to 0.
ServerData::IntInterval::IntInterval() : Data(std::make_shared<IntIntervalData>()) {}
ServerData::FloatInterval::FloatInterval() : Data(std::make_shared<FloatIntervalData>()) {}
ServerData::CoordsInfo::CoordsInfo() : Data(std::make_shared<CoordsInfoStruct>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::IntInterval);
CB_CONTENT_ROW_INSTANCE(ServerData::FloatInterval);
CB_CONTENT_ROW_INSTANCE(ServerData::CoordsInfo);
