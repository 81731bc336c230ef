/*
 * Sends messages to small objects and compares what their components wrote to a shared list, what
 * SendMessage returned and what was logged. Bell records its label and the argument, while Broken
 * throws. The fixture registers both under the same name in a registry of its own, which the tests
 * pass to SendMessage explicitly, so the process-wide one plays no part.
 */
#include "platform/animation/message.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"

namespace Platform::Animation {
namespace {

// Outlives a single test, so the fixture's constructor empties it before each one.
std::vector<std::string> heard;

std::string Text(const MessageArgument& argument) {
    if (const int* number = std::get_if<int>(&argument)) return std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&argument)) return *text;
    // With int and string ruled out, AssetReference is the one alternative left. A fourth type
    // added to the variant would make this std::get throw std::bad_variant_access.
    return "asset " + std::get<AssetReference>(argument).Path;
}

struct Bell final : Engine::ComponentOf<Bell> {
    Bell() : ComponentOf(false) {}
    std::string Label = "bell";
    void Ring(const MessageArgument& argument) { heard.push_back(Label + ":" + Text(argument)); }
};

struct Broken final : Engine::ComponentOf<Broken> {
    Broken() : ComponentOf(false) {}
    void Ring(const MessageArgument&) { throw std::runtime_error("cracked"); }
};

struct Messages : ::testing::Test {
    MessageHandlers Handlers;
    LogCapture Log;
    Messages() {
        heard.clear();
        Handlers.Register<Bell>("Ring", &Bell::Ring);
        Handlers.Register<Broken>("Ring", &Broken::Ring);
    }
};

TEST_F(Messages, EveryComponentWithAHandlerHearsItInComponentOrder) {
    auto object = Engine::GameObject::CreateTemplate("Tower");
    object->AddComponent<Bell>().Label = "first";
    object->AddComponent<Bell>().Label = "second";
    // The literal 3 becomes the variant's int alternative; the count is 2 because two components
    // of one kind are two receivers.
    EXPECT_EQ(SendMessage(*object, "Ring", 3, Handlers), 2);
    EXPECT_EQ(SendMessage(*object, "Ring", std::string("dong"), Handlers), 2);
    EXPECT_EQ(SendMessage(*object, "Ring", AssetReference{"sounds/bell"}, Handlers), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:3", "second:3", "first:dong", "second:dong",
                                               "first:asset sounds/bell", "second:asset sounds/bell"}));
    EXPECT_TRUE(Log.Lines().empty());
}

TEST_F(Messages, AFailingReceiverIsLoggedAndTheOthersStillHear) {
    auto object = Engine::GameObject::CreateTemplate("Tower");
    // Broken is added first so that its throw comes before Bell's turn; a loop that stopped at the
    // failure would leave heard empty and return 0.
    object->AddComponent<Broken>();
    object->AddComponent<Bell>();
    EXPECT_EQ(SendMessage(*object, "Ring", 1, Handlers), 1);
    EXPECT_EQ(heard, std::vector<std::string>{"bell:1"});
    // The text holds both the type name and the exception's what(), which is how the
    // std::exception branch differs from the catch-all.
    EXPECT_EQ(Log.Texts(LogLevel::Error), std::vector<std::string>{
                                              "Message 'Ring' to 'Tower' failed in Platform::Animation::(anonymous "
                                              "namespace)::Broken: cracked"});
}

TEST_F(Messages, AMessageNobodyAnswersIsLogged) {
    auto object = Engine::GameObject::CreateTemplate("Tower");
    object->AddComponent<Bell>();
    // Bell is a registered kind but has no entry for "Toll", so the lookup fails at the inner map,
    // not at the kind.
    EXPECT_EQ(SendMessage(*object, "Toll", 1, Handlers), 0);
    EXPECT_EQ(Log.Texts(LogLevel::Error), std::vector<std::string>{"Message 'Toll' to 'Tower' has no receiver"});
}

TEST_F(Messages, ACopyOfATemplateAnswersAsItsOriginal) {
    auto object = Engine::GameObject::CreateTemplate("Tower");
    object->AddComponent<Bell>().Label = "copy";
    auto clone = object->Components().back()->Clone();
    auto other = Engine::GameObject::CreateTemplate("Other");
    // Clone's result is used through a cast to const Bell&, which is valid because the source
    // component is a Bell. The copy constructor then carries Label over, and no new registration
    // is needed, since handlers belong to the type and not to the instance.
    other->AddComponent<Bell>(static_cast<const Bell&>(*clone));
    EXPECT_EQ(SendMessage(*other, "Ring", 7, Handlers), 1);
    EXPECT_EQ(heard, std::vector<std::string>{"copy:7"});
}

}  // namespace
}  // namespace Platform::Animation
