#include "battle/grid/testing/grid_fakes.h"

namespace ORV::Battle::Testing {

Grid::IBuffIndicator* FakeIndicatorPool::Take() {
    if (_free.empty()) {
        _all.push_back(std::make_unique<FakeIndicator>());
        return _all.back().get();
    }
    auto* indicator = _free.back();
    _free.pop_back();
    return indicator;
}

void FakeIndicatorPool::Return(Grid::IBuffIndicator* indicator) {
    _free.push_back(static_cast<FakeIndicator*>(indicator));
}

}  // namespace ORV::Battle::Testing
