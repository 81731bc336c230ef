/*
 * Walks the player through the dialog sequence of one tutorial phase, moving on as screens open or
 * close, buttons are clicked or the base is touched. ActivateBaseTutorial stores the phase and
 * subscribes to those events; each handler then tests the hide trigger of the current dialog,
 * steps on with HideAndNext and tests the show trigger of the dialog it lands on. _phase and
 * _seqIndex are the whole position, read through Current. OpenDialog shows a dialog at once and
 * again a frame later, when OpenDialogImpl can place the hand, mask and blocker on laid-out
 * buttons.
 */
#include "app/base/base_tutorial_controller.h"

// First: these headers name ::Platform from inside ORV::Project.
#include "ui/screens/click_info.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/selector_resolver.h"
#include "ui/screens/ui_controller.h"

#include <utility>

#include "app/base/tutorial_window_context.h"
#include "battle/stats/metric_utils.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/card_info.h"
#include "data/profile/card_info_upgrades.h"
#include "data/profile/user_info.h"
#include "data/tables/cards.h"
#include "data/tutorial/tutorial_dialogs.h"
#include "data/tutorial/tutorial_settings.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace ORV::Project {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;
using ShowType = Data::BaseShowTriggerInfo::TriggerType;
using HideType = Data::BaseHideTriggerInfo::TriggerType;

namespace {

::Platform::Engine::Routine ReopenNextFrame(BaseTutorialController* self, const Data::BaseDialogInfo* dialog,
                                            std::function<void(const Data::BaseDialogInfo&)> reopen) {
    (void)self;
    // The dialog pointer leads into the sequence of the phase that the controller holds, so it
    // stays valid over this frame; Dispose and HideAndNext stop the routine when it is no longer
    // wanted.
    co_yield ::Platform::Engine::NextFrame();
    ScreenTypeExt::Close(ScreenType::TutorialDialog);
    reopen(*dialog);
}

::Platform::UI::RectTransform* RectOf(const Modules::UI::Window::ScreenButtonInfo& info) {
    // Gives null when the button is gone or has no rectangle, so callers must check or pass on a
    // null.
    auto* button = info.Ref.Button.Get();
    if (button == nullptr) return nullptr;
    return button->GetGameObject().GetComponent<::Platform::UI::RectTransform>();
}

}  // namespace

BaseTutorialController::BaseTutorialController(std::shared_ptr<Data::UserInfo> userInfo, ::Platform::Engine::RoutineRunner& routines)
    : _userInfo(std::move(userInfo)), _routines(routines) {}

BaseTutorialController::~BaseTutorialController() { Dispose(); }

// Listens for activation alone; the screen, click and touch events are subscribed once a phase has
// been accepted.
void BaseTutorialController::Initialize() {
    _disposable.Add(Streams::Subscribe<std::shared_ptr<const Data::TutorialPhaseConf>>(
        UiEvent::ActivateBaseTutorial,
        [this](const std::shared_ptr<const Data::TutorialPhaseConf>& phase) { OnActivateBaseTutorial(phase); }));
}

void BaseTutorialController::Dispose() {
    _disposable.Dispose();
    _tutorialDisposable.Dispose();
    // Swapping in zero as the routine is stopped lets Dispose run again from the destructor
    // without stopping it twice.
    if (_reopen != 0) _routines.Stop(std::exchange(_reopen, 0));
}

bool BaseTutorialController::CanActivate(const Data::TutorialPhaseConf& phase) const {
    switch (phase.ActivationCondition) {
        case Data::ActivationCondition::CanUpgradeAnyCard: {
            // Without entry 2 in Money the gold counts as 0, and Gold() is not called.
            const std::int32_t gold = _userInfo->Money.count(2) != 0 ? _userInfo->Gold().Value() : 0;
            for (const auto& card : _userInfo->AvailCards) {
                if (!card || card->Card == nullptr) continue;
                const auto* rarity = card->Card->Rarity();
                if (rarity == nullptr) continue;
                // Gold and card copies must both suffice for the same card, and an exact match is
                // enough: 100 gold pays a cost of 100. Cards without table data or rarity were
                // skipped above, as they have no cost to compare.
                if (gold >= Data::GetUpgradeGoldCost(*rarity, *card) && card->Count >= Data::GetUpgradeCardCost(*rarity, *card))
                    return true;
            }
            return false;
        }
        case Data::ActivationCondition::ReceivedCard:
            for (const auto& card : _userInfo->AvailCards)
                if (card && card->CardId == phase.ActivationConditionReceivedCardId) return true;
            return false;
        // Any other condition lets the phase start.
        default:
            return true;
    }
}

void BaseTutorialController::OnActivateBaseTutorial(const std::shared_ptr<const Data::TutorialPhaseConf>& phase) {
    // A phase already taken is kept, so later activations are ignored even after its last dialog.
    // A phase that fails its condition is not stored, so a later event can try again.
    if (_phase || !phase) return;
    if (!CanActivate(*phase)) return;
    _phase = phase;
    _seqIndex = 0;
    _tutorialDisposable.Add(Streams::Subscribe<Modules::UI::UIController::ScreenOpeningInfo>(
        UiEvent::ScreenOpened, [this](const Modules::UI::UIController::ScreenOpeningInfo& info) { OnScreenOpened(info.Screen); }));
    _tutorialDisposable.Add(
        Streams::Subscribe<ScreenType>(UiEvent::ScreenClosed, [this](const ScreenType& screen) { OnScreenClosed(screen); }));
    _tutorialDisposable.Add(Streams::Subscribe<Modules::UI::ClickInfo>(
        UiEvent::ScreenButtonClick, [this](const Modules::UI::ClickInfo& click) { OnScreenButtonClick(click); }));
    _tutorialDisposable.Add(Streams::Subscribe(UiEvent::BaseScreenTouch, [this] { OnBaseScreenTouch(); }));
    if (phase->ActivateImmediately) {
        // The screen already showing will not raise another opened event, so it is handled as if
        // it had just opened.
        if (const auto last = Modules::UI::UIController::LastActivatedScreen()) OnScreenOpened(last->Screen);
    }
}

// Null before activation and past the last dialog. The handlers return on null, which is how a
// finished sequence goes quiet while its subscriptions remain.
const Data::BaseDialogInfo* BaseTutorialController::Current() const {
    if (!_phase || _seqIndex >= _phase->DialogSequence.size()) return nullptr;
    return &_phase->DialogSequence[_seqIndex];
}

const Data::BaseDialogInfo* BaseTutorialController::HideAndNext() {
    ScreenTypeExt::Close(ScreenType::TutorialDialog);
    // A reopening still pending would bring the closed dialog back in the next frame.
    if (_reopen != 0) _routines.Stop(std::exchange(_reopen, 0));
    // With two dialogs the index runs from 0 to 1 to 2, and at 2 Current returns null.
    ++_seqIndex;
    return Current();
}

void BaseTutorialController::OnScreenOpened(ScreenType screen) {
    ::Platform::Log::Info("#tutor# OnScreenOpened " + Modules::UI::EnumText(screen));
    const auto* current = Current();
    if (current == nullptr) return;
    // Hiding is tested before showing, and on the dialog that follows, so a single event can close
    // one dialog and open the next.
    if (current->HideTrigger.Is(HideType::ScreenOpened, std::nullopt, screen, nullptr)) current = HideAndNext();
    if (current != nullptr && current->ShowTrigger.Is(ShowType::ScreenOpened, std::nullopt, screen, nullptr, std::nullopt))
        OpenDialog(*current);
}

void BaseTutorialController::OnScreenClosed(ScreenType screen) {
    ::Platform::Log::Info("#tutor# OnScreenClosed " + Modules::UI::EnumText(screen));
    const auto* current = Current();
    if (current == nullptr) return;
    // The closed screen goes in as the first of the two optional screens; an opened one goes in as
    // the second.
    if (current->HideTrigger.Is(HideType::ScreenClosed, screen, std::nullopt, nullptr)) current = HideAndNext();
    if (current != nullptr && current->ShowTrigger.Is(ShowType::ScreenClosed, screen, std::nullopt, nullptr, std::nullopt))
        OpenDialog(*current);
}

void BaseTutorialController::OnScreenButtonClick(const Modules::UI::ClickInfo& click) {
    const auto* current = Current();
    if (current == nullptr) return;
    if (current->HideTrigger.Is(HideType::ButtonClick, std::nullopt, std::nullopt, &click)) current = HideAndNext();
    if (current != nullptr && current->ShowTrigger.Is(ShowType::ButtonClick, std::nullopt, std::nullopt, &click, std::nullopt))
        OpenDialog(*current);
}

void BaseTutorialController::OnBaseScreenTouch() {
    const auto* current = Current();
    if (current == nullptr) return;
    // Unlike the other handlers, this one stops when nothing was hidden, because the show trigger
    // below depends on which dialog the tap has closed.
    if (!current->HideTrigger.Is(HideType::ScreenTap, std::nullopt, std::nullopt, nullptr)) return;
    // The name is copied before HideAndNext moves on to another dialog.
    const std::string closed = current->TechnicalName;
    current = HideAndNext();
    if (current != nullptr &&
        current->ShowTrigger.Is(ShowType::TutorialDialogClosedByScreenTap, std::nullopt, std::nullopt, nullptr, closed))
        OpenDialog(*current);
}

void BaseTutorialController::OpenDialog(const Data::BaseDialogInfo& dialog) {
    // Phase "intro" with dialog "hello" gives "intro_hello".
    const std::string name = _phase->TechnicalName + "_" + dialog.TechnicalName;
    ::Platform::Log::Info("#tutor# dialog " + name + " opened");
    // Sent here and not in OpenDialogImpl, so the second opening a frame later does not count the
    // dialog twice.
    Battle::Logic::MetricUtils::SendMetric(name);
    OpenDialogImpl(dialog);
    // The screens lay out over a frame: the dialog opens again once they have.
    if (_reopen != 0) _routines.Stop(_reopen);
    // A reopening left from an earlier dialog was stopped just above, so at most one is pending.
    _reopen = _routines.Start(
        ReopenNextFrame(this, &dialog, [this](const Data::BaseDialogInfo& again) {
            // The routine is about to finish, so its id is cleared before anything can try to stop
            // it.
            _reopen = 0;
            OpenDialogImpl(again);
        }));
}

// Builds a new context at each opening, so the second one looks the buttons up again in their
// final places. A button that cannot be found leaves its field at the default, and the dialog
// opens all the same.
void BaseTutorialController::OpenDialogImpl(const Data::BaseDialogInfo& dialog) {
    TutorialWindowContext context;
    context.DialogInfo = &dialog;
    const auto& properties = dialog.Properties;
    using Properties = Data::DialogProperties;
    if (properties.HandType == Properties::HandTypeE::ScreenButton) {
        if (const auto found = Modules::UI::SelectorResolver::GetButtonInfo(properties.HandTypeScreenButtonSelector)) {
            if (auto* rect = RectOf(*found)) {
                // The layout of the button's window is rebuilt before the position is read, since
                // a pending layout would give the old place.
                if (auto* window = Modules::UI::Window::GetWindow(found->Screen)) {
                    if (auto* root = window->GetGameObject().GetComponent<::Platform::UI::RectTransform>())
                        ::Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
                }
                const auto position = rect->Position();
                const auto center = rect->GetRect().Center();
                // The position is that of the pivot, and the rectangle's center is relative to it.
                // A position of (100, 50) and a center of (20, -10) put the hand at (120, 40).
                context.HandPosition = {position.X + center.X, position.Y + center.Y, 0.0f};
            }
        }
    }
    if (properties.MaskType == Properties::MaskTypeE::ScreenButton) {
        if (const auto found = Modules::UI::SelectorResolver::GetButtonInfo(properties.MaskScreenButtonSelector)) {
            if (auto* button = found->Ref.Button.Get()) {
                // The mask gets the button's object and rectangle rather than a fixed point as the
                // hand does; the rectangle may be null.
                context.FollowGraphic = &button->GetGameObject();
                context.FollowScale = RectOf(*found);
            }
        }
    }
    if (properties.UiBlockerType == Properties::UiBlockerTypeE::AroundScreenButton) {
        if (const auto found = Modules::UI::SelectorResolver::GetButtonInfo(properties.UiBlockerTypeButtonSelector))
            context.BlockUiAroundRect = RectOf(*found);
    }
    ScreenTypeExt::Open(ScreenType::TutorialDialog, context);
}

}  // namespace ORV::Project
