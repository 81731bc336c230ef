#include "battle_client/views/deck_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "core/content/memory_storage.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/tween/tween_player.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/template_components.h"
#include "platform/ui/template_loader.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"
#include "ui/screens/ui_framework.h"

namespace ORV::Battle::Views {
namespace {

using Modules::UI::ReferenceView;
using Payloads::ShopCard;
using Promise = DeckWidget::Promise;

constexpr float Dt = 1.0F / 60.0F;

// The shipped panel template on a hand-stepped clock; the widget's tweens step with it.
class DeckWidgetTest : public testing::Test {
public:
    void SetUp() override {
        Modules::UI::InstallUiFramework(Kinds);
        Resources.SetRoot(CB_ASSETS_DIR);
        Platform::UI::RegisterTemplateLoader(Resources, Kinds);
        auto original = Resources.Load<Platform::Engine::GameObject>("ui/views/battle/deck_panel");
        ASSERT_NE(original, nullptr) << testing::PrintToString(Log.Texts());
        auto& copy = Platform::Engine::Instantiate(*original, nullptr, [&](Platform::Engine::GameObject& object) {
            for (auto* view : object.GetComponentsInChildren<ReferenceView>(true)) view->Construct(Storage, nullptr);
        });
        Panel = copy.GetComponent<ReferenceView>();
        ASSERT_NE(Panel, nullptr);
    }

    void Start(int handSize, int limit) {
        Context.BattleShopLimit = limit;
        for (int i = 1; i <= handSize; ++i) Hand.emplace_back(i, 100 + i, 0);
        Widget.Init(*Panel, [this](ReferenceView&, const ServerData::Cards*, const ShopCard& card) {
            Created.push_back(card.UniqId);
        }, &Hand);
    }

    void Frame() {
        Clock.Advance(Dt);
        Driver.RunFrame();
        Tweens.Update(Dt, Dt);
        Now += Dt;
    }
    void RunFor(double seconds) {
        const double end = Now + seconds;
        while (Now < end - 1e-6) Frame();
    }
    // Seconds of game time until the promise settles; -1 after the limit.
    double TimeOf(const Promise& promise, double limit = 5.0) {
        const double start = Now;
        while (promise.IsPending()) {
            if (Now - start > limit) return -1;
            Frame();
        }
        return Now - start;
    }

    std::vector<int> Order() const {
        std::vector<int> ids;
        for (auto* view : Widget.ShownCards()) {
            ids.push_back(view->CustomData ? static_cast<const ShopCard*>(view->CustomData.get())->UniqId : -1);
        }
        return ids;
    }
    ReferenceView* WidgetOf(int uniqId) const {
        for (const auto& card : Hand) {
            if (card.UniqId == uniqId) return Widget.FindCardView(card);
        }
        return nullptr;
    }
    // A card bought from the row: it leaves the hand and its widget leaves the row.
    void Use(int uniqId) {
        auto* view = WidgetOf(uniqId);
        ASSERT_NE(view, nullptr);
        std::erase_if(Hand, [uniqId](const ShopCard& c) { return c.UniqId == uniqId; });
        Used = view;
        Widget.HideCardAndEmitNext(view);
    }
    std::string Counter() const { return Panel->GetText(Modules::UI::TextRole::Count)->Value(); }
    float CounterAlpha() const {
        return Panel->GetObject(Modules::UI::ObjectRole::Container)->GetComponent<Platform::UI::CanvasGroup>()->Alpha;
    }
    // The floating counter texts still shown.
    std::vector<std::string> MoneyTexts() const {
        std::vector<std::string> texts;
        for (const auto& item : Panel->GetContainer(Modules::UI::ContainerRole::Money)->Instances()) {
            if (!item || !item->ActiveSelf()) continue;
            texts.push_back(item->GetComponent<ReferenceView>()->GetText(Modules::UI::TextRole::Count)->Value());
        }
        return texts;
    }

    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::LogCapture Log;
    Platform::Engine::Resources Resources;
    Platform::UI::TemplateComponents Kinds;
    std::shared_ptr<ORV::Data::MemoryStorage> Storage = std::make_shared<ORV::Data::MemoryStorage>();
    Testing::ManualBattleClock BattleClock;
    Logic::BattleContext Context{Testing::SampleRules(), BattleClock};
    Platform::Tween::TweenPlayer Tweens;
    std::vector<ShopCard> Hand;
    std::vector<int> Created;
    ReferenceView* Panel = nullptr;
    ReferenceView* Used = nullptr;
    double Now = 0;
    DeckWidget Widget{DeckWidgetDeps{Context, {}, nullptr, nullptr, &Tweens}};
};

struct DeckCase {
    const char* Name;
    int Hand;
    int Limit;
    // The row is shown and settled before the act.
    bool Shown;
    // The timed promise; none: the act's animations are given a second.
    std::function<std::optional<Promise>(DeckWidgetTest&)> Act;
    std::vector<int> Order;
    std::string Counter;
    // Seconds until the act's promise settles, and how much later it may (a chained tween
    // starts on the frame after the one before it ends).
    double Seconds;
    double Slack;
    // The floating texts right after the act (none: not checked); the counter group's alpha
    // once all is done.
    std::optional<std::vector<std::string>> Money;
    float CounterAlpha;

    friend void PrintTo(const DeckCase& c, std::ostream* out) { *out << c.Name; }
};

class DeckWidgetCases : public DeckWidgetTest, public testing::WithParamInterface<DeckCase> {};

TEST_P(DeckWidgetCases, RowCounterAndTimes) {
    const DeckCase& c = GetParam();
    Start(c.Hand, c.Limit);
    if (c.Shown) {
        ASSERT_GE(TimeOf(Widget.ShowCardPanel()), 0);
        RunFor(2.0);
    }
    const auto promise = c.Act(*this);
    if (promise) {
        const double seconds = TimeOf(*promise);
        EXPECT_GE(seconds, c.Seconds - 1e-3);
        EXPECT_LE(seconds, c.Seconds + c.Slack);
    } else {
        RunFor(0.5);
    }
    if (c.Money) {
        EXPECT_EQ(MoneyTexts(), *c.Money);
    }
    RunFor(2.0);
    EXPECT_EQ(Order(), c.Order);
    EXPECT_EQ(Counter(), c.Counter);
    EXPECT_FLOAT_EQ(CounterAlpha(), c.CounterAlpha);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error), std::vector<std::string>{});
}

const double Frame2 = 2.0 / 60.0;

INSTANTIATE_TEST_SUITE_P(
    Table, DeckWidgetCases,
    testing::Values(
        // Each card becomes the row's first child; five slides one after another.
        DeckCase{"SevenCardsLimitFiveShowFiveReadPlusTwo", 7, 5, false,
                 [](DeckWidgetTest& t) { return std::optional<Promise>(t.Widget.ShowCardPanel()); },
                 {5, 4, 3, 2, 1}, "+2", 0.5, 5 * Frame2, std::vector<std::string>{"+7"}, 1.0F},
        DeckCase{"AUsedCardBringsTheNext", 7, 5, true,
                 [](DeckWidgetTest& t) {
                     t.Use(1);
                     return std::optional<Promise>();
                 },
                 {6, 5, 4, 3, 2}, "+1", 0, 0, std::vector<std::string>{}, 1.0F},
        // The sold card comes back last; the row's first card goes back into the deck.
        DeckCase{"ASaleIntoAFullRowPushesTheFirstCardOut", 7, 5, true,
                 [](DeckWidgetTest& t) {
                     t.Use(1);
                     t.RunFor(1.0);
                     t.Hand.emplace_back(1, 101, 0);
                     return std::optional<Promise>(t.Widget.ReturnCardPromise(*t.Used));
                 },
                 {5, 4, 3, 2, 1}, "+2", 0.3, 2 * Frame2, std::vector<std::string>{"+1"}, 1.0F},
        DeckCase{"ShowingAShownRowOnlyRefreshesTheCounter", 7, 5, true,
                 [](DeckWidgetTest& t) { return std::optional<Promise>(t.Widget.ShowCardPanel()); },
                 {5, 4, 3, 2, 1}, "+2", 0, 0, std::vector<std::string>{}, 1.0F},
        DeckCase{"HidingAHiddenRowResolvesAtOnce", 7, 5, false,
                 [](DeckWidgetTest& t) { return std::optional<Promise>(t.Widget.HideCardPanel()); },
                 {}, "", 0, 0, std::vector<std::string>{}, 1.0F},
        // Five slides back, the pause, the fade.
        DeckCase{"HidingAShownRowSendsEveryCardBack", 7, 5, true,
                 [](DeckWidgetTest& t) { return std::optional<Promise>(t.Widget.HideCardPanel()); },
                 {}, "+7", 5 * 0.2 + 0.5 + 0.1, 7 * Frame2, std::nullopt, 1.0F},
        DeckCase{"ACounterReachingZeroReadsZeroAndFadesOut", 6, 5, true,
                 [](DeckWidgetTest& t) {
                     t.Use(1);
                     return std::optional<Promise>();
                 },
                 {6, 5, 4, 3, 2}, "0", 0, 0, std::vector<std::string>{}, 0.0F}),
    [](const testing::TestParamInfo<DeckCase>& info) { return std::string(info.param.Name); });

// A scene that unloads destroys the HUD's window before the widgets bound in its container go:
// the widget's end touches no view it was given.
TEST_F(DeckWidgetTest, AWidgetOutlivingItsDestroyedPanelEndsWithoutTouchingIt) {
    auto widget = std::make_unique<DeckWidget>(DeckWidgetDeps{Context, {}, nullptr, nullptr, &Tweens});
    Hand.emplace_back(1, 101, 0);
    widget->Init(*Panel, {}, &Hand);
    Platform::Engine::DestroyImmediate(&Panel->GetGameObject());
    Panel = nullptr;
    widget.reset();
}

// The first show makes the floating texts the hide's peak needs: the hide shows them all and
// makes none, whatever the row's size.
TEST_F(DeckWidgetTest, TheFirstShowMakesTheFloatingTextsOfTheHide) {
    for (int limit : {1, 5, 8}) {
        SCOPED_TRACE(limit);
        Widget.HideCardPanel();
        RunFor(3.0);
        Hand.clear();
        Start(limit, limit);
        ASSERT_GE(TimeOf(Widget.ShowCardPanel()), 0);
        RunFor(2.0);
        const auto* money = Panel->GetContainer(Modules::UI::ContainerRole::Money);
        const std::size_t made = money->Instances().size();
        std::size_t peak = 0;
        const auto hidden = Widget.HideCardPanel();
        while (hidden.IsPending() || !MoneyTexts().empty()) {
            peak = std::max(peak, MoneyTexts().size());
            Frame();
        }
        EXPECT_EQ(peak, static_cast<std::size_t>(limit));
        EXPECT_EQ(money->Instances().size(), made);
    }
}

}  // namespace
}  // namespace ORV::Battle::Views
