#pragma once
// The battle's card panels by their ids: "PlayerDeck" for the own hand, "TeammateDeck" for the
// co-op teammate's. The scene's container binds this once; the HUD and the placement look
// their panel up here.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle_client/views/deck_widget.h"

namespace ORV::Battle::Views {

class DeckWidgets {
public:
    static constexpr std::string_view PlayerDeck = "PlayerDeck";
    static constexpr std::string_view TeammateDeck = "TeammateDeck";

    // A second widget under one id replaces the first.
    void Bind(std::string_view id, std::shared_ptr<DeckWidget> widget) {
        for (auto& entry : _widgets) {
            if (entry.first == id) {
                entry.second = std::move(widget);
                return;
            }
        }
        _widgets.emplace_back(std::string(id), std::move(widget));
    }
    // Null when none is bound under the id.
    DeckWidget* Get(std::string_view id) const {
        for (const auto& entry : _widgets) {
            if (entry.first == id) return entry.second.get();
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, std::shared_ptr<DeckWidget>>> _widgets;
};

}  // namespace ORV::Battle::Views
