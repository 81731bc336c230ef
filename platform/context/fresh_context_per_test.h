#pragma once
// Test aid: gives every test of a test executable its own client context, made before the
// fixture and destroyed after it, so nothing a test leaves in the hub, the pools, the
// preferences or the shared generator reaches the next one (repeats and shuffles included).
// A test file of each executable installs it once:
//
//   [[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/context/client_context.h"

namespace Platform::Testing {

class FreshContextPerTest final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        _context = std::make_unique<ClientContext>();
        _scope.emplace(*_context);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        _scope.reset();
        _context.reset();
    }

private:
    std::unique_ptr<ClientContext> _context;
    std::optional<ClientContext::Scope> _scope;
};

inline bool InstallFreshContextPerTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContextPerTest);
    return true;
}

}  // namespace Platform::Testing
