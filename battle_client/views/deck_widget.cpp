/*
 * Runs the row of shop cards as chains of tweens: cards slide out of the deck into the row, slide
 * back, are used up or fly to a cell, while a counter shows how many hand cards have no widget.
 * Init looks up the parts by role and must come first; a part that is missing stays null and the
 * code goes on without it. Run turns a tween into a promise, and the show and hide chains use
 * these promises to move one card at a time. The hand vector belongs to the caller and is read
 * anew at each step, so the counter and the limit checks follow its current size. Continuations
 * hold a copy of the shared _alive flag and test it before they touch the widget, which may be
 * gone by then.
 */
#include "battle_client/views/deck_widget.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/logic/battle_context.h"
#include "battle/views/camera_state.h"
#include "data/tables/cards.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/math/color.h"
#include "platform/memory/block_pool.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_base.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"

namespace ORV::Battle::Views {

using Modules::UI::ReferenceView;
using Platform::Math::Vector2;
using Platform::Math::Vector3;
namespace Tw = Platform::Tween;

namespace {

constexpr float FadeSeconds = 0.1F;
// The width tween and the picture's slide both last this long, so the gap in the row is fully open
// when the picture reaches it. SlideBackSeconds pairs the same two tweens on the way back.
constexpr float SlideInSeconds = 0.1F;
constexpr float SlideBackSeconds = 0.2F;
constexpr float UsedSeconds = 0.1F;
constexpr float HideRowDelay = 0.5F;
constexpr float MovableFadeSeconds = 0.25F;
constexpr float MovableBackSeconds = 0.15F;
constexpr float FlyToCellSeconds = 0.2F;
constexpr float MoneyRise = 150.0F;
constexpr float MoneySeconds = 1.5F;
constexpr float FlashSeconds = 0.2F;
// A hide sends every shown card back: each raises the counter with a floating "+1" that rises
// for longer than the next card's slide, so the row's floating texts and their tweens overlap.
// The first show makes room for that peak, so the first hide makes nothing: at most eight
// tweens per card, and (measured) five promise states or tween callbacks of one size per card.
constexpr std::size_t TweensPerCard = 8;
// One more than the five measured per card, as a margin. A limit of 4 reserves 24 blocks.
constexpr std::size_t BlocksPerCard = 6;
constexpr std::size_t LargestBlock = 256;

// Zero and negative values get no plus: 3 gives "+3", 0 gives "0" and -2 gives "-2".
std::string Signed(int value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

// The cast is unchecked, so a row widget's CustomData must be null or the ShopCard that
// GetCardView stores there. Null comes back as null, and FindCardView skips such a widget.
const Payloads::ShopCard* CardOf(const ReferenceView& view) {
    return static_cast<const Payloads::ShopCard*>(view.CustomData.get());
}

float Width(const ReferenceView& view) {
    const auto* rect = view.RectTransform();
    return rect != nullptr ? rect->SizeDelta().X : 0.0F;
}

// Changes the width and keeps the height, so a card can be folded to nothing sideways while the
// row closes up around it.
void SetWidth(const ReferenceView& view, float width) {
    if (auto* rect = view.RectTransform()) rect->SetSizeDelta({width, rect->SizeDelta().Y});
}

}  // namespace

// Without a player of its own the widget shares the default one. That is why tweens are stopped by
// target and not by clearing the player.
DeckWidget::DeckWidget(DeckWidgetDeps deps)
    : _battleContext(deps.Context),
      _cardsOf(std::move(deps.Cards)),
      _slotManager(deps.Slots),
      _battleCamera(deps.Camera),
      _tweens(deps.Tweens != nullptr ? deps.Tweens : &Tw::TweenPlayer::Default()) {}

// The flag drops before any Kill, because a killed tween settles its promise and the continuations
// behind it must find the widget marked as gone. Tweens are found by target, so each target used
// in this class needs its own Kill here: the widget, the panel group, the movable card's transform
// and the counter's group.
DeckWidget::~DeckWidget() {
    *_alive = false;
    Tweens().Kill(this);
    if (_cardsPanel != nullptr) Tweens().Kill(_cardsPanel);
    // The movable card and the view are reached through Ref, since a scene may have destroyed them
    // before this widget.
    if (auto* movable = _movableAlive.Get()) Tweens().Kill(&movable->GetTransform());
    if (auto* view = _viewAlive.Get()) {
        if (auto* counter = view->GetObject(Modules::UI::ObjectRole::Container)) {
            Tweens().Kill(counter->GetComponent<Platform::UI::CanvasGroup>());
        }
    }
}

// Wraps a tween in a promise that resolves when the tween ends, whether it completed or was
// stopped. A caller that wants to stop the tween on its own must set a target before passing it
// in.
DeckWidget::Promise DeckWidget::Run(Tw::Tween tween) {
    Promise done;
    // A killed tween settles its promise too, so no chain waits for ever on a stopped card.
    auto settle = [done] {
        // Both callbacks share this function, so the check lets the first one resolve the promise
        // and makes a second call harmless.
        if (done.IsPending()) done.Resolve();
    };
    // A tween without a target would be out of reach of the destructor's Kill(this), so it gets
    // the widget as its target.
    if (tween.Core() != nullptr && tween.Core()->Target == nullptr) tween.SetTarget(this);
    tween.OnComplete(settle).OnKill(settle);
    return done;
}

// Looks up the parts once and notes two rest positions: the preview picture's anchored position,
// which is the deck end of each slide, and the movable card's position, to which ResetMovableRect
// returns. Both must be read before anything has moved. The panel starts at alpha 0 and stays so
// until a fade raises it.
void DeckWidget::Init(ReferenceView& view, OnCreate onCreate, const std::vector<Payloads::ShopCard>* shopCards) {
    View = &view;
    _viewAlive = &view;
    _onCreate = std::move(onCreate);
    _shopCards = shopCards;
    _previewBackground = view.GetImage(Modules::UI::ImageRole::Background);
    _previewIcon = view.GetImage(Modules::UI::ImageRole::Preview);
    if (_previewBackground != nullptr) {
        if (auto* rect = _previewBackground->GetGameObject().GetComponent<Platform::UI::RectTransform>()) {
            _previewStartPos = rect->AnchoredPosition();
        }
    }
    _movableView = view.GetInnerRef(Modules::UI::InnerRefRole::MovableCard);
    _movableAlive = _movableView;
    _movableRect = _movableView != nullptr ? _movableView->RectTransform() : nullptr;
    if (auto* panel = view.GetObject(Modules::UI::ObjectRole::Panel)) {
        _cardsPanel = panel->GetComponent<Platform::UI::CanvasGroup>();
    }
    _cards = view.GetContainer(Modules::UI::ContainerRole::Cards);
    _counter = view.GetContainer(Modules::UI::ContainerRole::Money);
    if (_movableView != nullptr) {
        SetMovableVisible(false);
        _movableRectInitPos = _movableView->GetTransform().Position();
    }
    if (_cardsPanel != nullptr) _cardsPanel->Alpha = 0;
}

// Counts active instances, not pooled ones. A card sent back to the deck therefore leaves the
// count when its object is deactivated, not when its slide ends.
int DeckWidget::ActiveCardCount() const {
    if (_cards == nullptr) return 0;
    int count = 0;
    for (const auto& item : _cards->Instances()) {
        if (item && item->ActiveSelf()) ++count;
    }
    return count;
}

// Returns a list of its own, so a caller may keep it while HideCardPanel refills _shown.
std::vector<ReferenceView*> DeckWidget::ShownCards() const {
    std::vector<ReferenceView*> shown;
    CollectShown(shown);
    return shown;
}

// Walks the children of the row and not the container's instance list, because the order on screen
// is the sibling order that SetAsFirstSibling and SetAsLastSibling change.
void DeckWidget::CollectShown(std::vector<ReferenceView*>& shown) const {
    shown.clear();
    if (_cards == nullptr) return;
    auto& root = _cards->Root();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        auto& child = root.GetChild(i).GetGameObject();
        if (!child.ActiveSelf()) continue;
        if (auto* view = child.GetComponent<ReferenceView>()) shown.push_back(view);
    }
}

// Clears the row and then brings in the first cards of the hand one after another. With 6 cards
// and a limit of 4, four slides of 0.1 s take about 0.4 s and the counter falls from 6 to 2.
// CardPanelShown becomes true after the last slide, and until then HideCardPanel returns at once.
DeckWidget::Promise DeckWidget::ShowCardPanel(OnViewCreate onViewCreate) {
    // Comes before the early return so that a call on an open panel still refreshes the counter.
    UpdateExtraCardsCount();
    if (CardPanelShown) return Promise::Resolved();
    if (_cardsPanel != nullptr) _cardsPanel->Alpha = 0;
    FadeCardPanel(1);
    if (_cards != nullptr) _cards->Clear();
    // The inner max turns a negative limit into 0 before the cast to an unsigned type, where -1
    // would become a huge number. The outer one then makes room for at least one card: -1 and 0
    // give 1, and 4 stays 4.
    const std::size_t limit = std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0, _battleContext.BattleShopLimit)));
    ReserveForHide(limit);
    Promise chain = Promise::Resolved();
    for (std::size_t i = 0; i < HandSize() && i < limit; ++i) {
        // Copied, because the caller may change the hand in place while earlier cards are still
        // sliding.
        const Payloads::ShopCard card = (*_shopCards)[i];
        chain = chain.Then([this, alive = _alive, card, onViewCreate] {
            if (!*alive) return Promise::Resolved();
            return AnimateCardFromDeck(card, onViewCreate).Then([this, alive] {
                if (*alive) UpdateExtraCardsCount();
            });
        });
    }
    return chain
        .Then([this, alive = _alive] {
            if (!*alive) return;
            CardPanelShown = true;
            const int widgets = ActiveCardCount();
            if (static_cast<std::size_t>(widgets) > HandSize()) {
                // More widgets than hand cards means that the row and the hand have drifted apart.
                // It is logged and the panel stays open.
                Platform::Log::Error("/DeckWidget/ ShowCardPanel: _cards.Instances.Count(" + std::to_string(widgets) +
                                     ") > _shopCards.Count(" + std::to_string(HandSize()) + ")");
            }
        })
        .Catch([](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Platform::Log::Exception(e.what());
            } catch (...) {
                Platform::Log::Exception("/DeckWidget/ ShowCardPanel failed");
            }
        });
}

// Makes room for a whole hide in advance. A limit of 4 gives 4 list entries, 5 floating texts, 32
// tweens and 24 blocks. A later, smaller limit reserves nothing.
void DeckWidget::ReserveForHide(std::size_t limit) {
    // Once per size: topping up at a later show would allocate for blocks the last hide still holds.
    if (limit <= _reservedFor) return;
    _reservedFor = limit;
    _shown.reserve(limit);
    // One floating text per card sent back, and the one the show's own raise may still show.
    if (_counter != nullptr) _counter->Reserve(limit + 1);
    Tweens().Reserve(TweensPerCard * limit);
    Platform::Memory::ReserveBlocks(LargestBlock, BlocksPerCard * limit);
}

// Sends the cards back one at a time, waits, then fades the row. Four cards take about 4 × 0.2 s,
// plus the 0.5 s pause and the 0.1 s fade, so 1.4 s in all.
DeckWidget::Promise DeckWidget::HideCardPanel() {
    if (!CardPanelShown) return Promise::Resolved();
    // Cleared before the first slide, so a second call during the hide returns at once and does
    // not start another chain over the same cards.
    CardPanelShown = false;
    Promise chain = Promise::Resolved();
    // Each round's hide walks the one kept list.
    CollectShown(_shown);
    for (auto* view : _shown) {
        // Captures the view pointer and not the list, so the chain does not depend on what _shown
        // holds later.
        chain = chain.Then([this, alive = _alive, view] {
            if (!*alive) return Promise::Resolved();
            return AnimateCardToDeck(*view).Then([this, alive, view] {
                if (!*alive) return;
                // Back in the deck, the widget stays pooled for the next show.
                view->GetGameObject().SetActive(false);
                // Must follow the deactivation: the count then rises by one, and that rise sets
                // off the floating "+1".
                UpdateExtraCardsCount();
            });
        });
    }
    return chain.Then([this, alive = _alive] {
        if (!*alive) return Promise::Resolved();
        // A tween with no getter or setter changes nothing and serves as a timer.
        return Run(Tw::To<float>({}, {}, 0.0F, HideRowDelay, Tweens())).Then([this, alive] {
            return *alive ? FadeCardPanel(0) : Promise::Resolved();
        });
    });
}

// The counter is the hand size minus the active widgets: 6 cards with 4 shown give "+2". A
// negative result is logged and still displayed. Call this after each change to the hand or the
// row, since the effects depend on the difference from the last call.
void DeckWidget::UpdateExtraCardsCount() {
    if (View == nullptr) return;
    const int widgets = ActiveCardCount();
    const int count = static_cast<int>(HandSize()) - widgets;
    if (count < 0) {
        Platform::Log::Error("/DeckWidget/ _cards.Instances.Count(" + std::to_string(widgets) + ") > _shopCards.Count(" +
                             std::to_string(HandSize()) + ")");
    }
    View->SetText(Modules::UI::TextRole::Count, Signed(count));
    // An unchanged count starts no effect and leaves a running fade alone. At 0 the counter fades
    // out, at other values it fades in.
    if (count != _prevSummons) {
        RunMoneyEffect(count - _prevSummons);
        FadeCounter(count == 0 ? 0.0F : 1.0F);
    }
    // Stored last, because the money effect above needs the old value.
    _prevSummons = count;
}

// Stops the running fade first, so that two tweens do not write the same alpha. The group is the
// target, which lets this fade be stopped without touching the widget's other tweens. View must be
// set; UpdateExtraCardsCount checks that before calling.
DeckWidget::Promise DeckWidget::FadeCounter(float alpha) {
    auto* object = View->GetObject(Modules::UI::ObjectRole::Container);
    auto* group = object != nullptr ? object->GetComponent<Platform::UI::CanvasGroup>() : nullptr;
    if (group == nullptr) return Promise::Resolved();
    Tweens().Kill(group);
    return Run(Tw::To<float>([group] { return group->Alpha; }, [group](float a) { group->Alpha = a; }, alpha,
                             FadeSeconds, Tweens())
                   .SetTarget(group));
}

// Plays for a rise only: from 1 to 2 it flashes the glow and the count text and sends up a
// floating "+1", while from 2 to 1 it does nothing. Two Yoyo loops of 0.2 s go to white and back,
// so a flash lasts 0.4 s.
void DeckWidget::RunMoneyEffect(int difference) {
    if (difference <= 0) return;
    if (auto* glow = View->GetImage(Modules::UI::ImageRole::EffectGlow)) {
        glow->SetColor({1, 1, 1, 0});
        Tw::To<Platform::Math::Color>([glow] { return glow->Color(); },
                                      [glow](Platform::Math::Color c) { glow->SetColor(c); },
                                      Platform::Math::Color::White(), FlashSeconds, Tweens())
            .SetLoops(2, Tw::LoopType::Yoyo)
            .SetTarget(this)
            .OnComplete([glow] { glow->SetColor({1, 1, 1, 0}); });
    }
    auto* countText = View->GetText(Modules::UI::TextRole::Count);
    Platform::UI::TextBase* text = nullptr;
    if (countText != nullptr) {
        // The plain text is preferred and the rich text is the fallback. If neither is there, the
        // floating text starts from its own position and the colour flash is left out.
        text = countText->Text ? static_cast<Platform::UI::TextBase*>(countText->Text.Get())
                               : static_cast<Platform::UI::TextBase*>(countText->RichText.Get());
    }
    if (_counter != nullptr) {
        auto& item = _counter->AddInstance();
        if (auto* floating = item.GetComponent<ReferenceView>()) {
            floating->SetText(Modules::UI::TextRole::Count, "+" + std::to_string(difference));
        }
        auto* transform = &item.GetTransform();
        const Vector3 start = text != nullptr ? text->GetTransform().Position() : transform->Position();
        transform->SetPosition(start);
        Tw::To<Vector3>([transform] { return transform->Position(); },
                        [transform](Vector3 p) { transform->SetPosition(p); },
                        Vector3(start.X, start.Y + MoneyRise, start.Z), MoneySeconds, Tweens())
            .SetTarget(this);
        auto* group = item.GetComponent<Platform::UI::CanvasGroup>();
        // A reused item ended its last flight at alpha 0, so it has to be made opaque again before
        // it rises.
        if (group != nullptr) group->Alpha = 1;
        // Runs even without a group, since its completion is what deactivates the item and frees
        // it for reuse. The getter then reports a constant 1.
        Tw::To<float>([group] { return group != nullptr ? group->Alpha : 1.0F; },
                      [group](float a) {
                          if (group != nullptr) group->Alpha = a;
                      },
                      0.0F, MoneySeconds, Tweens())
            .SetTarget(this)
            .OnComplete([item = &item] { item->SetActive(false); });
    }
    if (text != nullptr) {
        const auto former = text->Color();
        Tw::To<Platform::Math::Color>([text] { return text->Color(); },
                                      [text](Platform::Math::Color c) { text->SetColor(c); },
                                      Platform::Math::Color::White(), FlashSeconds, Tweens())
            .SetLoops(2, Tw::LoopType::Yoyo)
            .SetTarget(this)
            .OnComplete([text, former] { text->SetColor(former); });
    }
}

// A new fade replaces a running one. The stopped fade's promise resolves as well, so a chain
// waiting on it goes on instead of hanging.
DeckWidget::Promise DeckWidget::FadeCardPanel(float alpha) {
    if (_cardsPanel == nullptr) return Promise::Resolved();
    auto* group = _cardsPanel;
    Tweens().Kill(group);
    return Run(Tw::To<float>([group] { return group->Alpha; }, [group](float a) { group->Alpha = a; }, alpha,
                             FadeSeconds, Tweens())
                   .SetTarget(group));
}

// Copies the card's sprites onto the picture that slides between deck and row; an image the card
// lacks leaves its part without a sprite. There is one such picture for the whole widget, which is
// why the show and hide chains move their cards in turn.
void DeckWidget::SetPreview(ReferenceView& cardView, bool enabled) {
    if (_previewBackground != nullptr) {
        _previewBackground->SetEnabled(enabled);
        if (enabled) _previewBackground->SetSprite(cardView.HasImage(Modules::UI::ImageRole::Background)
                                                       ? cardView.GetImage(Modules::UI::ImageRole::Background)->Sprite()
                                                       : nullptr);
    }
    if (_previewIcon != nullptr) {
        _previewIcon->SetEnabled(enabled);
        if (enabled) _previewIcon->SetSprite(cardView.HasImage(Modules::UI::ImageRole::Avatar)
                                                 ? cardView.GetImage(Modules::UI::ImageRole::Avatar)->Sprite()
                                                 : nullptr);
    }
}

// The widget itself stays invisible and merely opens a gap in the row, while the preview picture
// travels from the deck to that gap. At the end the picture is switched off and the real widget
// appears in its place. A card that already has an active widget reuses it.
DeckWidget::Promise DeckWidget::AnimateCardFromDeck(const Payloads::ShopCard& shopCard, OnViewCreate onViewCreate) {
    const ServerData::Cards* row = _cardsOf ? _cardsOf(shopCard.CardId) : nullptr;
    auto* view = GetCardView(shopCard);
    if (view == nullptr) return Promise::Resolved();
    // New cards enter at the front, so the first child is the latest arrival from the deck.
    view->GetTransform().SetAsFirstSibling();
    // Has to be read before the width is set to 0, as it is the goal of the growing tween and
    // places the picture's target.
    const float width = Width(*view);
    SetWidth(*view, 0);
    view->SetState(Modules::UI::StateRole::Invisible);
    if (row != nullptr) row->FillView(*view, false);
    // Comes after FillView, because the preview takes its sprites from the widget that was just
    // filled.
    SetPreview(*view, true);
    auto* previewRect = _previewBackground != nullptr
                            ? _previewBackground->GetGameObject().GetComponent<Platform::UI::RectTransform>()
                            : nullptr;
    if (previewRect != nullptr) previewRect->SetAnchoredPosition(_previewStartPos);
    if (onViewCreate) onViewCreate(*view);

    Tw::To<float>([view] { return Width(*view); }, [view](float w) { SetWidth(*view, w); }, width, SlideInSeconds,
                  Tweens())
        .SetEase(Tw::Ease::Linear)
        .SetTarget(this);
    Promise moved = Promise::Resolved();
    if (previewRect != nullptr) {
        auto* t = static_cast<Platform::Engine::Transform*>(previewRect);
        // Half a card to the right of the row's root: a root at X 300 and a width of 100 give 350.
        // The tween moves X alone and takes Y and Z afresh at each step.
        const float targetX = _cards->Root().Position().X + width / 2;
        moved = Run(Tw::To<float>([t] { return t->Position().X; },
                                  [t](float x) {
                                      auto p = t->Position();
                                      t->SetPosition({x, p.Y, p.Z});
                                  },
                                  targetX, SlideInSeconds, Tweens())
                        .SetEase(Tw::Ease::Linear));
    } else {
        // With no picture to move, a timer of the same length keeps the promise in step with the
        // width tween.
        moved = Run(Tw::To<float>({}, {}, 0.0F, SlideInSeconds, Tweens()).SetEase(Tw::Ease::Linear));
    }
    // The card is captured by value, since the reference passed in may not outlive the slide.
    return moved.Then([this, alive = _alive, view, row, shopCard] {
        if (!*alive) return;
        SetPreview(*view, false);
        if (_onCreate) _onCreate(*view, row, shopCard);
        view->SetState(Modules::UI::StateRole::Visible);
    });
}

// The reverse of AnimateCardFromDeck: the widget folds up while the picture returns to the deck.
// It does not deactivate the widget; the callers do that afterwards and then update the counter.
DeckWidget::Promise DeckWidget::AnimateCardToDeck(ReferenceView& cardView) {
    auto* view = &cardView;
    view->SetState(Modules::UI::StateRole::Invisible);
    const float width = Width(*view);
    Tw::To<float>([view] { return Width(*view); }, [view](float w) { SetWidth(*view, w); }, 0.0F, SlideBackSeconds,
                  Tweens())
        .SetEase(Tw::Ease::Linear)
        .SetTarget(this);
    SetPreview(*view, true);
    auto* previewRect = _previewBackground != nullptr
                            ? _previewBackground->GetGameObject().GetComponent<Platform::UI::RectTransform>()
                            : nullptr;
    Promise moved;
    if (previewRect != nullptr) {
        // Starts the picture where the card lies now. From there the tween works on the anchored
        // X, the same coordinate in which Init stored the deck position.
        previewRect->SetPosition(view->GetTransform().Position());
        moved = Run(Tw::To<float>([previewRect] { return previewRect->AnchoredPosition().X; },
                                  [previewRect](float x) {
                                      previewRect->SetAnchoredPosition({x, previewRect->AnchoredPosition().Y});
                                  },
                                  _previewStartPos.X, SlideBackSeconds, Tweens())
                        .SetEase(Tw::Ease::Linear));
    } else {
        moved = Run(Tw::To<float>({}, {}, 0.0F, SlideBackSeconds, Tweens()).SetEase(Tw::Ease::Linear));
    }
    return moved.Then([this, alive = _alive, view, width] {
        if (!*alive) return;
        SetPreview(*view, false);
        // The widget goes back to the pool with its full width. Left at 0, it would be measured as
        // 0 at its next use and never open.
        SetWidth(*view, width);
    });
}

// Folds a used card away without the preview picture and takes its widget out of the container.
// The width is restored first, so that a widget brought back by Restore has its proper size.
// _cards must not be null here.
DeckWidget::Promise DeckWidget::HideCardView(ReferenceView& cardView) {
    auto* view = &cardView;
    view->SetState(Modules::UI::StateRole::Invisible);
    const float width = Width(*view);
    return Run(Tw::To<float>([view] { return Width(*view); }, [view](float w) { SetWidth(*view, w); }, 0.0F,
                             UsedSeconds, Tweens())
                   .SetEase(Tw::Ease::Linear))
        .Then([this, alive = _alive, view, width] {
            if (!*alive) return;
            SetWidth(*view, width);
            view->GetTransform().SetAsLastSibling();
            _cards->Remove(view->GetGameObject());
        });
}

// Closes the used card's gap and brings in the next card at the same time.
void DeckWidget::HideCardAndEmitNext(ReferenceView* cardView) {
    if (cardView == nullptr || _cards == nullptr) return;
    Promise::All({HideCardView(*cardView), EmitNextCardIfNeed()})
        .Then([this, alive = _alive] {
            // Waits for both, because in between the old and the new widget are both active. With
            // 5 cards left and a limit of 4, the count would briefly be 5 - 5 = 0 instead of 5 - 4
            // = 1.
            if (*alive) UpdateExtraCardsCount();
        })
        .Catch([](std::exception_ptr) { Platform::Log::Exception("/DeckWidget/ HideCardAndEmitNext failed"); });
}

// Takes the first card in hand order that has no active widget. With a limit of 4, a hand of 3
// needs nothing, as the row has room for all of it, while a hand of 4 after one use may still have
// one card waiting. The negative check must precede the cast to an unsigned type.
DeckWidget::Promise DeckWidget::EmitNextCardIfNeed() {
    if (_shopCards == nullptr || _battleContext.BattleShopLimit < 0 ||
        HandSize() < static_cast<std::size_t>(_battleContext.BattleShopLimit)) {
        return Promise::Resolved();
    }
    for (const auto& card : *_shopCards) {
        if (FindCardView(card) == nullptr) return AnimateCardFromDeck(card);
    }
    return Promise::Resolved();
}

// Makes room when the hand exceeds the limit: with a limit of 4, a hand of 5 sends one card back
// and a hand of 4 none.
DeckWidget::Promise DeckWidget::PushExtraCardIfNeed() {
    if (_battleContext.BattleShopLimit < 0 || HandSize() <= static_cast<std::size_t>(_battleContext.BattleShopLimit)) {
        return Promise::Resolved();
    }
    return FadeCardPanel(1).Then([this, alive = _alive] {
        if (!*alive) return Promise::Resolved();
        // Collected after the fade, so the choice rests on the row as it is then.
        const auto shown = ShownCards();
        if (shown.empty()) return Promise::Resolved();
        auto* first = shown.front();
        return AnimateCardToDeck(*first).Then([this, alive, first] {
            if (!*alive) return;
            first->GetGameObject().SetActive(false);
            UpdateExtraCardsCount();
        });
    });
}

void DeckWidget::ReturnCard(ReferenceView* cardView) {
    if (cardView != nullptr) ReturnCardPromise(*cardView);
}

// Restores the widget first, so that it has a place in the row to fly to. The card must already be
// back in the hand, since PushExtraCardIfNeed judges by the hand's size.
DeckWidget::Promise DeckWidget::ReturnCardPromise(ReferenceView& cardView) {
    if (_cards == nullptr) return Promise::Resolved();
    _cards->Restore(cardView.GetGameObject());
    return Promise::All({PushExtraCardIfNeed(), TweenMovableToCardViewPromise(cardView)});
}

// The card goes to the end of the row because PushExtraCardIfNeed sends back the first one.
// InitMovableForCard must run before the position is set: it moves the floating card to the widget
// and clears the offset. Scale 0 then makes the return tween grow the card from the given point.
void DeckWidget::ReturnCardFromScreenPoint(ReferenceView& cardView, const ServerData::Cards* card,
                                           Vector2 screenPoint) {
    cardView.GetTransform().SetAsLastSibling();
    InitMovableForCard(&cardView, card);
    SetMovableScale(0);
    SetMovablePosition(screenPoint);
    ReturnCard(&cardView);
}

ReferenceView* DeckWidget::FindCardView(const Payloads::ShopCard& shopCard) const {
    if (_cards == nullptr) return nullptr;
    for (const auto& item : _cards->Instances()) {
        // A pooled widget still carries the data of its last card, so inactive ones must not
        // match.
        if (!item || !item->ActiveSelf()) continue;
        auto* view = item->GetComponent<ReferenceView>();
        const auto* card = view != nullptr ? CardOf(*view) : nullptr;
        if (card == nullptr) continue;
        if (*card == shopCard) return view;
        // The same id with other contents is logged and not taken as a match; the search goes on.
        if (card->UniqId == shopCard.UniqId) {
            Platform::Log::Error("/DeckWidget/ FindCardView: Incorrect equals cards. " + card->ToString() +
                                 " != " + shopCard.ToString());
        }
    }
    return nullptr;
}

// Finds the card's active widget or takes one from the container and attaches a copy of the card
// to it. That copy replaces what a reused widget carried before and is what FindCardView compares
// later.
ReferenceView* DeckWidget::GetCardView(const Payloads::ShopCard& shopCard) {
    if (auto* found = FindCardView(shopCard)) return found;
    if (_cards == nullptr) return nullptr;
    auto* view = _cards->AddInstance<ReferenceView>();
    // From the block pool: a widget taken again each round costs no heap allocation.
    if (view != nullptr) {
        view->CustomData =
            std::allocate_shared<Payloads::ShopCard>(Platform::Memory::PoolAllocator<Payloads::ShopCard>(), shopCard);
    }
    return view;
}

void DeckWidget::SetCardsState(Modules::UI::StateRole stateRole) {
    for (auto* view : ShownCards()) view->SetState(stateRole);
}

// ---- the movable card

Platform::Engine::Transform* DeckWidget::MovableTransform() const {
    return _movableView != nullptr ? &_movableView->GetTransform() : nullptr;
}

void DeckWidget::SetMovableVisible(bool visible) {
    if (_movableView != nullptr) {
        _movableView->SetState(visible ? Modules::UI::StateRole::Visible : Modules::UI::StateRole::Invisible);
    }
}

// Stops movement and scaling together, as both have the transform as their target.
void DeckWidget::StopMovable() {
    if (auto* t = MovableTransform()) Tweens().Kill(t);
}

// The offset is cleared so that one from an earlier drag does not shift this card. With no card
// view, the floating card appears where it was left.
void DeckWidget::InitMovableForCard(ReferenceView* cardView, const ServerData::Cards* card) {
    _offset = {};
    auto* t = MovableTransform();
    if (t == nullptr) return;
    if (cardView != nullptr) t->SetPosition(cardView->GetTransform().Position());
    SetMovableVisible(true);
    FillMovableCard(card);
    if (cardView != nullptr) cardView->SetState(Modules::UI::StateRole::Invisible);
}

void DeckWidget::FillMovableCard(const ServerData::Cards* card) {
    if (_movableView != nullptr && card != nullptr) card->FillView(*_movableView, false);
}

void DeckWidget::SetMovableScale(float scale) {
    if (auto* t = MovableTransform()) t->SetLocalScale({scale, scale, scale});
}

void DeckWidget::SetMovablePosition(Vector2 screenPoint) {
    if (auto* t = MovableTransform()) t->SetPosition({screenPoint.X + _offset.X, screenPoint.Y + _offset.Y, 0});
}

// Keeps the distance between card and finger, so the card does not jump when a drag begins. A card
// at (110, 60) and a finger at (100, 50) give (10, 10); a finger at (200, 50) then puts the card
// at (210, 60).
void DeckWidget::CalcMovableOffset(Vector2 screenPoint) {
    if (auto* t = MovableTransform()) {
        const auto p = t->Position();
        _offset = {p.X - screenPoint.X, p.Y - screenPoint.Y};
    }
}

// Fades by scale, not by alpha. The tween is kept so that the return and reset methods can stop it
// on its own.
void DeckWidget::FadeMovable(bool show) {
    auto* t = MovableTransform();
    if (t == nullptr) return;
    StopMovable();
    const float s = show ? 1.0F : 0.0F;
    _insideAreaTweener = Tw::To<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                                         Vector3(s, s, s), MovableFadeSeconds, Tweens())
                             .SetTarget(t);
}

void DeckWidget::TweenMovableToCardView(ReferenceView* cardView) {
    if (cardView != nullptr) TweenMovableToCardViewPromise(*cardView);
}

DeckWidget::Promise DeckWidget::TweenMovableToCardViewPromise(ReferenceView& cardView) {
    auto* t = MovableTransform();
    auto* view = &cardView;
    _insideAreaTweener.Kill();
    if (t == nullptr) return Promise::Resolved();
    // A card that was shrunk completely grows during the flight. One caught partway keeps its
    // scale until the end, where it is set to 1.
    if (t->LocalScale().X == 0.0F) {
        Tw::To<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, Vector3(1, 1, 1),
                        MovableBackSeconds, Tweens())
            .SetTarget(t);
    }
    view->SetState(Modules::UI::StateRole::Invisible);
    // The row lays the widget out on this frame; its place is read on the next one.
    return Run(Tw::To<float>({}, {}, 0.0F, 0.0F, Tweens()))
        .Then([this, alive = _alive, t, view] {
            if (!*alive) return Promise::Resolved();
            return Run(Tw::To<Vector3>([t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); },
                                       view->GetTransform().Position(), MovableBackSeconds, Tweens())
                           .SetEase(Tw::Ease::Linear)
                           .SetTarget(t));
        })
        .Then([this, alive = _alive, t, view] {
            if (!*alive) return;
            t->SetLocalScale({1, 1, 1});
            // The floating card goes and the row's widget appears in one step, so the card is seen
            // once.
            SetMovableVisible(false);
            view->SetState(Modules::UI::StateRole::Visible);
        });
}

void DeckWidget::ResetMovableRect() {
    _insideAreaTweener.Kill();
    auto* t = MovableTransform();
    if (t == nullptr) return;
    t->SetPosition(_movableRectInitPos);
    t->SetLocalScale({1, 1, 1});
    SetMovableVisible(false);
}

// Flies the floating card to a cell in 0.2 s while it swells to 1.15 for 0.05 s and then shrinks
// to 0 over 0.15 s, so flight and scaling end together. The promise follows the scaling.
DeckWidget::Promise DeckWidget::AnimateCardViewFromDeckToCoords(Logic::Coords cell, ReferenceView& cardView,
                                                                const ServerData::Cards* card) {
    Vector3 target{};
    if (_slotManager != nullptr) {
        const auto world = _slotManager->GetNormalViewPosition(cell.Row, cell.Col);
        // Without a camera the cell's view position is used as it is, and without a slot manager
        // the target stays at the origin.
        target = _battleCamera != nullptr ? _battleCamera->WorldToScreenPoint(world) : world;
        target.Z = 0;
    }
    auto* t = MovableTransform();
    if (t == nullptr) return Promise::Resolved();
    StopMovable();
    t->SetPosition(cardView.GetTransform().Position());
    t->SetLocalScale({1, 1, 1});
    FillMovableCard(card);
    cardView.SetState(Modules::UI::StateRole::Invisible);
    Tw::To<Vector3>([t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); }, target, FlyToCellSeconds,
                    Tweens())
        .SetEase(Tw::Ease::InQuart)
        .SetTarget(t);
    return Run(Tw::To<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                               Vector3(1.15F, 1.15F, 1.15F), 0.05F, Tweens())
                   .SetTarget(t))
        .Then([this, alive = _alive, t] {
            if (!*alive) return Promise::Resolved();
            return Run(Tw::To<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                                       Vector3(0, 0, 0), 0.15F, Tweens())
                           .SetEase(Tw::Ease::InQuart)
                           .SetTarget(t));
        })
        .Then([this, alive = _alive, t] {
            if (!*alive) return;
            SetMovableVisible(false);
            // Back to full size after hiding, so the next use does not start from scale 0 and the
            // card does not flash up over the cell.
            t->SetLocalScale({1, 1, 1});
        });
}

}  // namespace ORV::Battle::Views
