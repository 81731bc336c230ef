#include "platform/random/random.h"

namespace Platform::Random {

Generator& Random::Global() {
    static Generator generator(0);
    return generator;
}

}  // namespace Platform::Random
