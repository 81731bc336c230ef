#pragma once
// One card panel of the battle HUD: the row of shop cards this round (at most the shop limit),
// the counter of hand cards that have no widget in the row, the picture that slides between
// the deck and the row, and the floating card that follows the finger outside the squad area.
// The row's widgets are pooled by the row's container; a card sent back into the deck keeps its
// widget pooled, a used card's widget leaves the pool and a sold card's comes back through
// ReturnCard. Every animation gives a promise resolved when it has finished; tweens run on the
// given player, stepped with the frame driver's game time. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle/logic/coords.h"
#include "battle/payloads/shop_card.h"
#include "battle_client/seams/placement_deck.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/promise/promise.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_player.h"
#include "ui/binding/state_role.h"

namespace Platform::Engine {
class Transform;
}
namespace Platform::UI {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Platform::UI
namespace Modules::UI {
class ContainerView;
class ReferenceView;
}  // namespace Modules::UI
namespace ORV::Battle::Logic {
class BattleContext;
}

namespace ORV::Battle::Views {

struct CameraState;

struct DeckWidgetDeps {
    const Logic::BattleContext& Context;
    Grid::CardLookup Cards{};
    // The cells' view positions and the camera that maps them to the screen; either may be null
    // (a cell then maps to the screen's origin).
    const Grid::SlotManager* Slots = nullptr;
    const CameraState* Camera = nullptr;
    Platform::Tween::TweenPlayer* Tweens = nullptr;
};

class DeckWidget final : public Controllers::IPlacementDeck {
public:
    using Promise = Platform::Promises::Promise<>;
    using OnCreate = std::function<void(Modules::UI::ReferenceView&, const ServerData::Cards*,
                                        const Payloads::ShopCard&)>;
    using OnViewCreate = std::function<void(Modules::UI::ReferenceView&)>;

    explicit DeckWidget(DeckWidgetDeps deps);
    ~DeckWidget() override;
    DeckWidget(const DeckWidget&) = delete;
    DeckWidget& operator=(const DeckWidget&) = delete;

    bool CardPanelShown = false;
    Modules::UI::ReferenceView* View = nullptr;

    // The hand is read live: the caller keeps it alive and changes it in place.
    void Init(Modules::UI::ReferenceView& view, OnCreate onCreate, const std::vector<Payloads::ShopCard>* shopCards);

    Promise ShowCardPanel(OnViewCreate onViewCreate = {});
    Promise HideCardPanel();
    void UpdateExtraCardsCount();
    Promise FadeCardPanel(float alpha);
    Promise AnimateCardFromDeck(const Payloads::ShopCard& shopCard, OnViewCreate onViewCreate = {});
    Promise AnimateCardToDeck(Modules::UI::ReferenceView& cardView);
    Promise HideCardView(Modules::UI::ReferenceView& cardView);
    void HideCardAndEmitNext(Modules::UI::ReferenceView* cardView) override;
    Promise EmitNextCardIfNeed();
    Promise PushExtraCardIfNeed();
    void ReturnCard(Modules::UI::ReferenceView* cardView) override;
    Promise ReturnCardPromise(Modules::UI::ReferenceView& cardView);
    void ReturnCardFromScreenPoint(Modules::UI::ReferenceView& cardView, const ServerData::Cards* card,
                                   Platform::Math::Vector2 screenPoint);
    Modules::UI::ReferenceView* GetCardView(const Payloads::ShopCard& shopCard);
    Modules::UI::ReferenceView* FindCardView(const Payloads::ShopCard& shopCard) const;
    void SetCardsState(Modules::UI::StateRole stateRole);

    void InitMovableForCard(Modules::UI::ReferenceView* cardView, const ServerData::Cards* card) override;
    void FillMovableCard(const ServerData::Cards* card);
    void SetMovableScale(float scale) override;
    void SetMovablePosition(Platform::Math::Vector2 screenPoint) override;
    void CalcMovableOffset(Platform::Math::Vector2 screenPoint);
    void FadeMovable(bool show) override;
    void TweenMovableToCardView(Modules::UI::ReferenceView* cardView) override;
    Promise TweenMovableToCardViewPromise(Modules::UI::ReferenceView& cardView);
    void ResetMovableRect() override;
    Promise AnimateCardViewFromDeckToCoords(Logic::Coords cell, Modules::UI::ReferenceView& cardView,
                                            const ServerData::Cards* card);

    // The row's active widgets in child order.
    std::vector<Modules::UI::ReferenceView*> ShownCards() const;
    int PrevSummons() const { return _prevSummons; }
    Modules::UI::ReferenceView* MovableView() const { return _movableView; }

private:
    Platform::Tween::TweenPlayer& Tweens() const { return *_tweens; }
    Promise Run(Platform::Tween::Tween tween);
    void ReserveForHide(std::size_t limit);
    Promise FadeCounter(float alpha);
    void RunMoneyEffect(int difference);
    int ActiveCardCount() const;
    void CollectShown(std::vector<Modules::UI::ReferenceView*>& shown) const;
    std::size_t HandSize() const { return _shopCards != nullptr ? _shopCards->size() : 0; }
    void SetPreview(Modules::UI::ReferenceView& cardView, bool enabled);
    void SetMovableVisible(bool visible);
    Platform::Engine::Transform* MovableTransform() const;
    void StopMovable();

    const Logic::BattleContext& _battleContext;
    Grid::CardLookup _cardsOf;
    const Grid::SlotManager* _slotManager;
    const CameraState* _battleCamera;
    Platform::Tween::TweenPlayer* _tweens;

    int _prevSummons = 0;
    Platform::UI::Image* _previewBackground = nullptr;
    Platform::UI::Image* _previewIcon = nullptr;
    Platform::Math::Vector2 _offset;
    Modules::UI::ContainerView* _cards = nullptr;
    Modules::UI::ContainerView* _counter = nullptr;
    Platform::UI::CanvasGroup* _cardsPanel = nullptr;
    Platform::Math::Vector2 _previewStartPos;
    const std::vector<Payloads::ShopCard>* _shopCards = nullptr;
    Modules::UI::ReferenceView* _movableView = nullptr;
    // The views as they live: a scene that unloads destroys its window before the widgets go.
    Platform::Engine::Ref<Modules::UI::ReferenceView> _viewAlive;
    Platform::Engine::Ref<Modules::UI::ReferenceView> _movableAlive;
    Platform::UI::RectTransform* _movableRect = nullptr;
    Platform::Math::Vector3 _movableRectInitPos;
    OnCreate _onCreate;
    Platform::Tween::Tween _insideAreaTweener;
    std::vector<Modules::UI::ReferenceView*> _shown;
    std::size_t _reservedFor = 0;
    // Ends the callbacks of tweens still running when the widget goes.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ORV::Battle::Views
