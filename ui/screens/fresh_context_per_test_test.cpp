// Every UI test runs in its own client context: its own event hub and last activated screen.
#include "platform/context/fresh_context_per_test.h"

namespace {

[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

}  // namespace
