#include "battle/testing/units_rig.h"

#include "battle/digest/unit_digests.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Testing {

UnitsRig::UnitsRig(const std::vector<RigSeat>& seats, std::int32_t cardCount) {
    for (std::int32_t id = 1; id <= cardCount; ++id) {
        _cards.push_back(MakeUnitCard({.Id = id, .Hp = 100 + id, .Damage = 5 + id, .Subunits = 1 + id % 3}));
        // Every other card buffs the cell in front of it.
        if (id % 2 == 0) {
            auto buff = std::make_shared<ServerData::Cards::StructUnitBuff>();
            buff->X = 0;
            buff->Y = 1;
            _cards.back()->Buffs.push_back(buff);
            _cards.back()->BuffFactor = 0.25f;
        }
    }
    _cards.push_back(MakeUnitCard({.Id = 90, .Hp = 300, .Damage = 0}));
    _specialCell = std::make_shared<ServerData::SpecialCells>();
    _specialCell->Id = 5;

    const auto mode = seats.size() == 4 ? Logic::FightMode::Coop : Logic::FightMode::Duel;
    for (std::size_t k = 0; k < seats.size(); ++k) {
        auto client = std::make_unique<Client>();
        Client& c = *client;
        c.SelfId = seats[k].PlayerId;
        c.Context = std::make_unique<Logic::BattleContext>(SampleRules(), c.Clock);
        c.Context->Fill(SampleFill(mode, 42));
        std::vector<Logic::BattleSeat> contextSeats;
        for (const auto& seat : seats) contextSeats.push_back({seat.PlayerId, seat.Team, seat.Order, 2, 1000});
        c.Context->SetSeats(contextSeats, c.SelfId);
        c.View = std::make_unique<Grid::NumericBattleground>(c.Context->FieldSize, Platform::Math::Vector3{0, 0, 0},
                                                             1.0f, 1.0f);
        auto cards = [this](std::int32_t id) { return Card(id); };
        c.Slots = std::make_unique<Grid::SlotManager>(
            *c.Context, *c.View, c.Indicators,
            [&c](const std::function<void(const Logic::Coords&)>& each) {
                for (auto handle : c.Mobs.Mobs) {
                    if (const auto* unit = c.Manager.Get(handle)) each(unit->LogicCoords);
                }
            },
            cards);
        // Players arrive in an order of each client's own.
        for (std::size_t i = 0; i < seats.size(); ++i) {
            const RigSeat& seat = seats[(i + k) % seats.size()];
            auto player = std::make_unique<Logic::Player>(Logic::ShopRules{2, 2.0f});
            player->PlayerId = seat.PlayerId;
            player->Team = seat.Team;
            player->CoopOrder = seat.Order;
            c.Manager.Players.push_back(std::move(player));
        }
        Controllers::UnitsControllerDeps deps{c.Manager, c.Mobs, *c.Slots, *c.Context, nullptr, cards, nullptr, c.SelfId};
        deps.Factory = [](const ServerData::Cards& card) { return MakeUnit(card, nullptr); };
        deps.SpecialCells = [this](std::int32_t id) {
            return id == _specialCell->Id ? Controllers::MobKind{_specialCell.get(), Card(90)} : Controllers::MobKind{};
        };
        c.Controller = std::make_unique<Controllers::BattleUnitsController>(std::move(deps));
        _clients.push_back(std::move(client));
    }
}

const ServerData::Cards* UnitsRig::Card(std::int32_t id) const {
    for (const auto& card : _cards) {
        if (card->Id == id) return card.get();
    }
    return nullptr;
}

void UnitsRig::Deliver(const std::vector<std::shared_ptr<Payloads::SquadUpdateData>>& updates) {
    for (std::size_t k = 0; k < _clients.size(); ++k) {
        for (std::size_t i = 0; i < updates.size(); ++i) {
            _clients[k]->Controller->OnSquadUpdate(*updates[(i + k) % updates.size()]);
        }
    }
}

void UnitsRig::StartBattle(const Payloads::PlayerStartBattleData& data) {
    for (auto& client : _clients) client->Controller->OnBattleStarted(data);
}

void UnitsRig::StartRound(std::int32_t roundIndex) {
    for (auto& client : _clients) {
        client->Context->OnRoundStarted(roundIndex);
        client->Controller->OnRoundStarted(client->SelfId);
    }
}

void UnitsRig::FinishPreparation() {
    for (auto& client : _clients) client->Controller->OnRoundPreparationFinished();
}

std::uint64_t UnitsRig::Digest(std::size_t index) const {
    Digest::StateDigest digest(Digest::DigestScope::Shared);
    Digest::DigestUnits(digest, _clients[index]->Manager);
    Digest::DigestMobs(digest, _clients[index]->Manager, _clients[index]->Mobs);
    return digest.Value();
}

std::string UnitsRig::FirstDifference() const {
    std::vector<Digest::DigestLine> reference;
    {
        Digest::StateDigest digest(Digest::DigestScope::Shared, &reference);
        Digest::DigestUnits(digest, _clients[0]->Manager);
        Digest::DigestMobs(digest, _clients[0]->Manager, _clients[0]->Mobs);
    }
    for (std::size_t k = 1; k < _clients.size(); ++k) {
        std::vector<Digest::DigestLine> lines;
        Digest::StateDigest digest(Digest::DigestScope::Shared, &lines);
        Digest::DigestUnits(digest, _clients[k]->Manager);
        Digest::DigestMobs(digest, _clients[k]->Manager, _clients[k]->Mobs);
        for (std::size_t i = 0; i < std::max(lines.size(), reference.size()); ++i) {
            if (i >= lines.size() || i >= reference.size()) return "client " + std::to_string(k) + ": length";
            if (lines[i].Field != reference[i].Field || lines[i].Value != reference[i].Value) {
                return "client " + std::to_string(k) + ": " + lines[i].Field + " = " + lines[i].Value + " vs " +
                       reference[i].Value;
            }
        }
    }
    return {};
}

std::shared_ptr<Payloads::SquadUpdateData> UnitsRig::Update(std::int32_t playerId,
                                                            std::vector<Payloads::SquadUnitInfo> squad) {
    return Payloads::SquadUpdateData::Create(playerId, static_cast<std::int32_t>(squad.size()), squad);
}

Payloads::SquadUnitInfo UnitsRig::Record(std::int32_t uniqId, std::int32_t cardId, std::int32_t ownerId,
                                         Logic::Coords cell) {
    Payloads::SquadUnitInfo info;
    info.UniqId = uniqId;
    info.CardUnitId = cardId;
    info.OwnerId = ownerId;
    info.Coords = cell;
    return info;
}

}  // namespace ORV::Battle::Testing
