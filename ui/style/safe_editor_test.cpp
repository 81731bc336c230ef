/*
 * Checks SafeEditor's store lookup with nobody answering the event and with one subscriber that
 * hands over a store.
 */
#include "ui/style/safe_editor.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/content/memory_storage.h"
#include "core/events/editor_event.h"
#include "core/events/streams.h"

namespace Modules::UI {
namespace {

using Modules::Streams::Core::Streams;

TEST(SafeEditor, WithoutTheDesignToolThereIsNoStore) { EXPECT_EQ(SafeEditor::GetStorage(), nullptr); }

// The first call reaches the subscriber, which answers inside the raise. The second finds the kept
// store and raises nothing, so the count stays at 1.
TEST(SafeEditor, KeepsTheStoreTheDesignToolHandsOverAndAsksOnce) {
    auto store = std::make_shared<ORV::Data::MemoryStorage>();
    int asked = 0;
    auto answer = Streams::Subscribe<SafeEditor::StorageCallback>(
        EditorEvent::GetStorage, [&](const SafeEditor::StorageCallback& give) {
            ++asked;
            give(store);
        });
    EXPECT_EQ(SafeEditor::GetStorage(), store);
    EXPECT_EQ(SafeEditor::GetStorage(), store);
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace Modules::UI
