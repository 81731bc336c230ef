/*
 * Finds the global generator in the current client context, keyed by a type private to this file.
 */
#include "platform/random/random.h"

#include "platform/context/client_context.h"

namespace Platform::Random {
namespace {

struct GlobalGenerator {
    Generator Value{0};
};

}  // namespace

Generator& Random::Global() { return ClientContext::Current().Get<GlobalGenerator>().Value; }

}  // namespace Platform::Random
