/*
 * Checks the overlay's text, its draw calls and its dependence on the build flavour against small
 * fakes. The fixture pins the clock, time zone, version, resolution and safe area, so whole lines
 * can be compared as literal strings. A test fills View through Construct or Inject, then either
 * calls BuildLine directly or runs a frame and reads the recorded draw list. The relay client, the
 * wall clock and the time zone are process-wide, so TearDown resets them for the next test.
 */
#include "ui/screens/ui_canvas_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/env/app_context.h"
#include "core/facts/db.h"
#include "core/utils/relay_connection.h"
#include "platform/di/di_container.h"
#include "platform/engine/android_java.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/engine/screen.h"
#include "platform/relay/relay_client.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "platform/ui/texture.h"
#include "ui/screens/ui_tools_config.h"
// Last: its enum Platform hides the ::Platform namespace from ORV::Project headers after it.
#include "core/env/build_config.h"

namespace Modules::UI {
namespace {

namespace Engine = Platform::Engine;
using ORV::Project::FlavourType;
using ORV::Project::Team;
using Platform::Math::Rect;

// Id hands out the live property, so a test can change the user between two frames without
// constructing the view again.
struct FakeProfile final : ORV::Project::IUserProfile {
    Platform::Reactive::ReactiveProperty<std::int32_t> UserId{1234};
    Platform::Reactive::ReactiveProperty<std::int32_t>& Id() override { return UserId; }
};

// Tests write the average directly instead of feeding samples. The value is in seconds, since
// BuildLine multiplies it by 1000.
struct FakeBattle final : ORV::Project::IBattleContextView {
    ORV::Project::MovingAverage RoundTrip{5};
    // Empty stands for a battle whose sides are not known yet; the line then has no team letter.
    std::optional<Team> Self;
    ORV::Project::MovingAverage& MasterRoundTripTime() override { return RoundTrip; }
    std::optional<Team> SelfTeam() const override { return Self; }
};

struct FakeSession final : ORV::Project::ISessionView {
    // Empty makes a session that exists but has no host, which is a different case from passing no
    // session at all.
    std::optional<std::string> Host;
    std::optional<std::string> EventServerHost() const override { return Host; }
};

// Only what the overlay asks of the relay: connection, role and round trip.
struct FakeRelay final : Platform::Relay::IRelayClient {
    // Connected from the start, so registering the fake is enough to bring the relay part into the
    // line.
    bool Connected = true;
    bool Master = false;
    // Shows up as " p17" at the end of each line built while this relay is registered and
    // connected.
    int RoundTrip = 17;
    Platform::Relay::RelaySettings Settings;

    // From here on, the overrides that return fixed values or do nothing exist to satisfy the
    // interface; BuildLine reads just the role, the connection and the round trip.
    bool RegisterType(std::type_index, std::uint8_t, Platform::Relay::SerializeMethod,
                      Platform::Relay::DeserializeMethod) override { return false; }
    bool RaiseEvent(std::uint8_t, const std::any&, const Platform::Relay::RaiseEventOptions&,
                    const Platform::Relay::SendOptions&) override { return false; }
    bool ChangeGroups(std::span<const std::uint8_t>, std::span<const std::uint8_t>) override { return false; }
    bool IsMasterClient() const override { return Master; }
    int LocalActorNumber() const override { return 1; }
    bool InRoom() const override { return Connected; }
    bool IsConnected() const override { return Connected; }
    bool OfflineMode() const override { return false; }
    bool LeaveRoom() override { return false; }
    void Disconnect() override {}
    void AddCallbackTarget(Platform::Relay::IOnEventCallback&) override {}
    void RemoveCallbackTarget(Platform::Relay::IOnEventCallback&) override {}
    const Platform::Relay::RelaySettings& ServerSettings() const override { return Settings; }
    void SetAppId(std::string) override {}
    void SetAppVersion(std::string) override {}
    int RoundTripTime() const override { return RoundTrip; }
};

class UiCanvasViewTest : public testing::Test {
protected:
    // Declared before Driver, which is constructed from it; members are initialised in order of
    // declaration.
    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    std::shared_ptr<ORV::Project::AppContext> App = std::make_shared<ORV::Project::AppContext>();
    std::shared_ptr<FakeProfile> Profile = std::make_shared<FakeProfile>();
    std::shared_ptr<FakeBattle> Battle = std::make_shared<FakeBattle>();
    std::shared_ptr<FakeSession> Session = std::make_shared<FakeSession>();
    // Registered by plain pointer, so the registration must be cleared before the fixture goes
    // away; TearDown does that.
    FakeRelay Relay;
    // Not owned: it points at the component added to the game object that SetUp creates.
    UiCanvasView* View = nullptr;

    void SetUp() override {
        // The facts must exist before any Construct, which asks them for the UiToolsConfig.
        ORV::Facts::DB::Create();
        // 14:08:09 UTC with the three-hour offset set below gives 17:08:09 local time, the time in
        // the expected lines.
        Platform::WallClock::SetSource([] { return Platform::DateTime(2024, 3, 5, 14, 8, 9, 0, Platform::DateTimeKind::Utc); });
        Platform::LocalTimeZone::UseFixedOffset(Platform::TimeSpan(0, 3, 0, 0));
        Engine::Application::SetVersion("2.7.1");
        Engine::Screen::SetResolution(1080, 1920);
        // Inset by 60 at both ends (60 + 1800 = 1860 of 1920), so that the label's rectangle
        // differs from the full screen.
        Engine::Screen::SetSafeArea(Rect(0, 60, 1080, 1800));
        View = &Engine::GameObject::Create("Canvas").AddComponent<UiCanvasView>();
    }
    void TearDown() override {
        ORV::Project::SetRelayClient(nullptr);
        Platform::WallClock::SetSource({});
        Platform::LocalTimeZone::SetProvider({});
    }
};

// Each case constructs the same view again with its own mix of fakes and nulls and compares the
// whole line, so a stray space or part also fails.
TEST_F(UiCanvasViewTest, LineHoldsWhatIsPresentAndNothingElse) {
    struct Case {
        const char* Name;
        // Whether the fake is handed over or null is passed instead; for the relay, whether it is
        // registered.
        bool Profile, Battle, Session, Relay;
        std::optional<std::string> Host;
        std::optional<Team> Self;
        bool Master;
        float MasterRoundTrip;
        std::string Expected;
    };
    // Version and time come from the fixture and stand in the line whatever else is present.
    const std::string tail = " v2.7.1 05.03.24-17:08:09";
    // A session without a host expects two spaces in a row, its own and the one that opens the
    // tail. The battle without a relay sets a team and a round trip and still expects the bare
    // tail.
    const std::vector<Case> cases = {
        {"nothing but the app", false, false, false, false, {}, {}, false, 0, tail},
        {"profile", true, false, false, false, {}, {}, false, 0, " u1234" + tail},
        {"session with host", false, false, true, false, "es3.example.net", {}, false, 0, " es3" + tail},
        {"session without its entry", false, false, true, false, {}, {}, false, 0, " " + tail},
        {"battle without relay", false, true, false, false, {}, Team::Red, false, 0.05F, tail},
        {"relay as master", false, false, false, true, {}, {}, true, 0, tail + " M p17"},
        {"master in battle skips its own round trip", false, true, false, true, {}, Team::Blue, true, 0.05F,
         tail + " M B p17"},
        {"other in battle as red", false, true, false, true, {}, Team::Red, false, 0.0424F, tail + " S R m42 p17"},
        {"mob counts as not blue", false, true, false, true, {}, Team::Mob, false, 0, tail + " S R p17"},
        {"battle before its sides", true, true, true, true, "eu.host", {}, false, 0.1F,
         " eu u1234" + tail + " S m100 p17"},
    };
    for (const Case& c : cases) {
        // All the fakes are set anew in each round, so nothing carries over from the case before.
        Session->Host = c.Host;
        Battle->Self = c.Self;
        Battle->RoundTrip.Average.SetValue(c.MasterRoundTrip);
        Relay.Master = c.Master;
        ORV::Project::SetRelayClient(c.Relay ? &Relay : nullptr);
        View->Construct(c.Profile ? Profile : nullptr, c.Battle ? Battle : nullptr, c.Session ? Session : nullptr,
                        App, FlavourType::Dev);
        EXPECT_EQ(View->BuildLine(), c.Expected) << c.Name;
    }
    // Continues from the last case, where all services were present: disconnecting drops the whole
    // relay part and nothing before it.
    Relay.Connected = false;
    ORV::Project::SetRelayClient(&Relay);
    EXPECT_EQ(View->BuildLine(), " eu u1234" + tail) << "a relay that is not connected";
}

TEST_F(UiCanvasViewTest, FrameRateLeadsOnceSixtySamplesExist) {
    View->Construct(nullptr, nullptr, nullptr, App, FlavourType::Dev);
    // One sample short of the full window, so the line still opens with the version.
    for (int i = 0; i < 59; ++i) App->Fps.Enqueue(60.0F);
    EXPECT_EQ(View->BuildLine().substr(0, 3), " v2");
    // 59 samples of 60 and one of 30 sum to 3570; divided by 60 that is 59.5, which rounds to the
    // even 60.
    App->Fps.Enqueue(30.0F);
    EXPECT_EQ(View->BuildLine().substr(0, 4), "60 v") << "59.5, to even";
    // One of the 60s falls out: 58 × 60 + 30 + 54 = 3564, a mean of 59.4, shown as 59.
    App->Fps.Enqueue(54.0F);
    EXPECT_EQ(View->BuildLine().substr(0, 4), "59 v") << "the oldest sample left";
}

// Two of the four services are bound; the other two must resolve to null without failing the
// injection.
TEST_F(UiCanvasViewTest, InjectionResolvesWhatTheContainerHas) {
    Platform::DI::DiContainer container;
    container.BindInstance<ORV::Project::AppContext>(App);
    container.BindInstance<ORV::Project::IUserProfile>(Profile);
    View->Inject(container);
    EXPECT_EQ(View->BuildLine(), " u1234 v2.7.1 05.03.24-17:08:09");
}

TEST_F(UiCanvasViewTest, EachGuiPassDrawsTheImagesThenTheLineInTheSafeArea) {
    auto tools = ORV::Facts::DB::GetFirst<UiToolsConfig>();
    auto grid = std::make_shared<Platform::UI::Texture>(Platform::UI::Texture{"grid", 1080, 1920});
    auto mock = std::make_shared<Platform::UI::Texture>(Platform::UI::Texture{"mock", 540, 960});
    // The entry without a texture sits between two real ones: it must be skipped without ending
    // the loop, which leaves two images and the label.
    tools->OverlapImages = {{grid, 0.5F}, {nullptr, 1.0F}, {mock, 1.0F}};
    View->Construct(Profile, nullptr, nullptr, App, FlavourType::Dev);
    Driver.RunFrame();

    const auto& drawn = Engine::Gui::Drawn();
    ASSERT_EQ(drawn.size(), 3U);
    const Rect screen(0, 0, 1080, 1920);
    EXPECT_EQ(drawn[0].What, Engine::GuiDraw::Kind::Texture);
    EXPECT_EQ(drawn[0].Image, grid);
    EXPECT_EQ(drawn[0].Position, screen);
    EXPECT_EQ(drawn[0].ScaleMode, Engine::ScaleMode::StretchToFill);
    EXPECT_TRUE(drawn[0].AlphaBlend);
    EXPECT_EQ(drawn[0].Tint, Platform::Math::Color(1, 1, 1, 0.5F));
    EXPECT_EQ(drawn[1].Image, mock);
    EXPECT_EQ(drawn[2].What, Engine::GuiDraw::Kind::Label);
    EXPECT_EQ(drawn[2].Text, " u1234 v2.7.1 05.03.24-17:08:09");
    EXPECT_EQ(drawn[2].Position, Rect(0, 60, 1080, 1800));
    // Three percent of 1080 would be 32 after rounding; 30 shows the upper limit at work.
    EXPECT_EQ(drawn[2].Style, (Engine::GuiStyle{Engine::TextAnchor::LowerCenter, 30, {1, 1, 1, 0.8F}}));

    // No new Construct here: the second pass must pick up the changed id because the line is built
    // again each time.
    Profile->UserId.SetValue(77);
    Driver.RunFrame();
    ASSERT_EQ(Engine::Gui::Drawn().size(), 3U) << "a new pass, not appended";
    EXPECT_EQ(Engine::Gui::Drawn()[2].Text, " u77 v2.7.1 05.03.24-17:08:09");
}

TEST_F(UiCanvasViewTest, FontFollowsANarrowScreenTakenWhenInjected) {
    // The size present during Construct counts: 720 gives 21.6, rounded to 22. Going back to 1080
    // afterwards must change neither the font nor the rectangle.
    Engine::Screen::SetResolution(720, 1280);
    View->Construct(nullptr, nullptr, nullptr, App, FlavourType::Dev);
    Engine::Screen::SetResolution(1080, 1920);
    EXPECT_EQ(View->Style().FontSize, 22);
    EXPECT_EQ(View->ScreenRect(), Rect(0, 0, 720, 1280));
}

TEST_F(UiCanvasViewTest, StoreBuildsDrawNothing) {
    auto tools = ORV::Facts::DB::GetFirst<UiToolsConfig>();
    // With an image in the list, an empty draw list proves that a store flavour holds back the
    // images as well as the label.
    tools->OverlapImages = {{std::make_shared<Platform::UI::Texture>(), 1.0F}};
    for (FlavourType flavour : {FlavourType::Store, FlavourType::CoretestStore}) {
        View->Construct(Profile, Battle, Session, App, flavour);
        Driver.RunFrame();
        EXPECT_TRUE(Engine::Gui::Drawn().empty()) << static_cast<int>(flavour);
    }
    for (FlavourType flavour : {FlavourType::Dev, FlavourType::Test, FlavourType::Pre, FlavourType::Coretest}) {
        View->Construct(Profile, Battle, Session, App, flavour);
        Driver.RunFrame();
        // The one image and the label.
        EXPECT_EQ(Engine::Gui::Drawn().size(), 2U) << static_cast<int>(flavour);
    }
}

}  // namespace
}  // namespace Modules::UI
