#pragma once
// The card or cell information shown on a long press in battle (BattleCardInfo). Opened with a
// BattleCardInfoContext: a special cell shows the cell, otherwise the unit at its level with its
// buffs. It closes when the application loses focus or is paused.

#include <any>

#include "platform/engine/component.h"
#include "ui/screens/window.h"

namespace ServerData {
class Cards;
class SpecialCells;
}  // namespace ServerData

namespace ORV::Battle::Views::Screens {

struct BattleCardInfoContext;

class BattleCardInfoWindow final : public Platform::Engine::ComponentOf<BattleCardInfoWindow, Modules::UI::Window> {
public:
    BattleCardInfoWindow() = default;
    BattleCardInfoWindow(const BattleCardInfoWindow& other) = default;

protected:
    void OnOpen(const std::any& context) override;

private:
    void ShowCell(const ServerData::SpecialCells& cell);
    void ShowUnit(const BattleCardInfoContext& info);
};

}  // namespace ORV::Battle::Views::Screens
