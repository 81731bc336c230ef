#pragma once
// Test fixture: a profile bound to the small test store, with every Sync and Ui event it raises
// counted in Events and the log captured.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/events/streams.h"
#include "data/profile/test_event_counter.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "platform/log/log_capture.h"

namespace ORV::Data::Testing {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules::Streams::Core::Streams::ResetForTests();
        FillProfileTestStore(Store);
        User.SetStorage(&Store);
        _counter.emplace(Events);
    }
    void TearDown() override {
        _counter.reset();
        Modules::Streams::Core::Streams::ResetForTests();
    }

    Storage Store;
    UserInfo User;
    std::map<std::string, int> Events;
    Platform::LogCapture Log;

private:
    std::optional<EventCounter> _counter;
};

}  // namespace ORV::Data::Testing
