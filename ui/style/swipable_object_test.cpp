/*
 * Checks which swipe context ContextUnder picks from stacks of objects listed topmost first.
 */
#include "ui/style/swipable_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/time/clock.h"

namespace Modules::UI {
namespace {

namespace Engine = Platform::Engine;
using ORV::Project::SwipeContext;

TEST(SwipableObject, SwipeTakesTheContextOfTheFirstTaggedObjectUnderTheFinger) {
    Platform::ManualClock clock;
    Engine::FrameDriver driver(clock);
    // Carries no SwipableObject, so the search passes over it to the object beneath.
    auto& card = Engine::GameObject::Create("Card");
    auto& deck = Engine::GameObject::Create("DeckRow");
    deck.AddComponent<SwipableObject>().Context = SwipeContext::Deck;
    auto& background = Engine::GameObject::Create("Background");
    // Keeps the default context, Global. That still counts as a tag and hides the deck when the
    // background lies above it.
    background.AddComponent<SwipableObject>();

    // The finger moves over a stepped clock: each frame a different stack lies under it.
    const std::vector<std::vector<Engine::GameObject*>> stacks = {
        {&card, &deck, &background}, {&card, &background, &deck}, {&card}, {}};
    // In order: the deck is the first tagged object, then the background is, then the card alone
    // has no tag, and last the stack is empty.
    const std::vector<SwipeContext> expected = {SwipeContext::Deck, SwipeContext::Global, SwipeContext::Global,
                                                SwipeContext::Global};
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
        EXPECT_EQ(SwipableObject::ContextUnder(stacks[i]), expected[i]) << i;
    }
}

}  // namespace
}  // namespace Modules::UI
