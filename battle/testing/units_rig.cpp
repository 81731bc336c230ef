/*
 * Builds a units controller with its grid, registry and mobs for each client of a LockstepRig and
 * feeds it what that client receives. The constructor makes the cards first, then wires each
 * client's receiver and digest section into the rig. Deliver, StartBattle and StartRound raise
 * payloads and tick, so their effects are complete on return. FinishPreparation calls the
 * controllers directly and therefore belongs after the squads have been delivered.
 */
#include "battle/testing/units_rig.h"

#include "battle/digest/unit_digests.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Testing {

namespace {

std::vector<Logic::BattleSeat> ContextSeats(const std::vector<RigSeat>& seats) {
    std::vector<Logic::BattleSeat> result;
    for (const auto& seat : seats) result.push_back({seat.PlayerId, seat.Team, seat.Order, 2, 1000});
    return result;
}

}  // namespace

UnitsRig::UnitsRig(const std::vector<RigSeat>& seats, std::int32_t cardCount)
    : _seats(seats), _net(ContextSeats(seats), 42) {
    for (std::int32_t id = 1; id <= cardCount; ++id) {
        // Stats vary with the id so that a mixed-up card shows in the results: card 2 has 102 hp,
        // 7 damage and 3 subunits, card 3 has 103, 8 and 1.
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
    // The card behind the special cell's mob. It sits in the same list, so a cardCount below 90
    // keeps its id unique.
    _cards.push_back(MakeUnitCard({.Id = 90, .Hp = 300, .Damage = 0}));
    _specialCell = std::make_shared<ServerData::SpecialCells>();
    _specialCell->Id = 5;

    for (std::size_t k = 0; k < seats.size(); ++k) {
        // Held by pointer so that the client stays in place when _clients grows; the lambdas below
        // keep references to it.
        auto client = std::make_unique<Client>();
        Client& c = *client;
        c.SelfId = seats[k].PlayerId;
        c.Context = &_net.Context(k);
        c.View = std::make_unique<Grid::NumericBattleground>(c.Context->FieldSize, Platform::Math::Vector3{0, 0, 0},
                                                             1.0f, 1.0f);
        // Looks into this rig's own card list, so the rig must stay where it was built.
        auto cards = [this](std::int32_t id) { return Card(id); };
        c.Slots = std::make_unique<Grid::SlotManager>(
            *c.Context, *c.View, c.Indicators,
            [&c](const std::function<void(const Logic::Coords&)>& each) {
                for (auto handle : c.Mobs.Mobs) {
                    // A handle whose unit has been freed resolves to null and occupies no cell.
                    if (const auto* unit = c.Manager.Get(handle)) each(unit->LogicCoords);
                }
            },
            cards);
        // Players arrive in an order of each client's own.
        for (std::size_t i = 0; i < seats.size(); ++i) {
            // With four seats, client 1 adds seats 1, 2, 3, 0. A result that depended on registry
            // order would then show as a digest difference.
            const RigSeat& seat = seats[(i + k) % seats.size()];
            auto player = std::make_unique<Logic::Player>(Logic::ShopRules{2, 2.0f});
            player->PlayerId = seat.PlayerId;
            player->Team = seat.Team;
            player->CoopOrder = seat.Order;
            c.Manager.Players.push_back(std::move(player));
        }
        Controllers::UnitsControllerDeps deps{c.Manager, c.Mobs, *c.Slots, *c.Context, nullptr, cards, nullptr, c.SelfId};
        deps.OpponentAnimations = &c.Reveal;
        deps.Factory = [&c](const ServerData::Cards& card) {
            // Views is read each time a unit is made, so a test can set it after the rig is built
            // and before the units are.
            if (!c.Views) return MakeUnit(card, nullptr);
            Logic::BattleUnitParts parts;
            parts.View = c.Views(card);
            parts.BuffHolder = std::make_unique<FixedModifierHolder>();
            // The recording units' animation length, so that both kinds simulate alike.
            parts.Skeleton = [](const ServerData::Cards&, std::string_view) { return 0.8f; };
            return std::make_unique<Logic::BattleUnit>(card, std::move(parts));
        };
        deps.SpecialCells = [this](std::int32_t id) {
            // An id other than the rig's one special cell gives an empty kind.
            return id == _specialCell->Id ? Controllers::MobKind{_specialCell.get(), Card(90)} : Controllers::MobKind{};
        };
        c.Controller = std::make_unique<Controllers::BattleUnitsController>(std::move(deps));
        // The rig calls this after its own Apply, so the controller works with a context that
        // already knows the new round.
        _net.OnReceived(k, [this, &c](std::uint8_t code, const std::any& content) { Receive(c, code, content); });
        // Each client adds the same section, and units, players and mobs are written in the same
        // order in each.
        _net.AddDigestSection(k, [&c](Digest::StateDigest& digest) {
            Digest::DigestUnits(digest, c.Manager);
            Digest::DigestPlayers(digest, c.Manager);
            Digest::DigestMobs(digest, c.Manager, c.Mobs);
        });
        _clients.push_back(std::move(client));
    }
}

void UnitsRig::Receive(Client& client, std::uint8_t code, const std::any& content) {
    if (code == Payloads::SquadUpdateData::Code) {
        // The cast cannot fail here: dispatch has already matched the content's type to its code.
        // Codes not listed are ignored.
        client.Controller->OnSquadUpdate(*std::any_cast<std::shared_ptr<Payloads::SquadUpdateData>>(content));
    } else if (code == Payloads::PlayerStartBattleData::Code) {
        client.Controller->OnBattleStarted(*std::any_cast<std::shared_ptr<Payloads::PlayerStartBattleData>>(content));
    } else if (code == Payloads::PlayerStartRoundData::Code) {
        // The reference outlives the temporary pointer because content still holds the payload.
        const auto& data = *std::any_cast<std::shared_ptr<Payloads::PlayerStartRoundData>>(content);
        client.Controller->OnRoundStarted(data.PlayerId);
        if (Logic::Player* player = client.Manager.GetPlayer(data.PlayerId)) {
            // The cards are stored first because BookShop is given the stored list. A player
            // missing from the registry gets no shop.
            player->ShopData.Cards.assign(data.ShopData.Cards.begin(), data.ShopData.Cards.end());
            player->BookShop(player->ShopData.Cards);
        }
    }
}

// Returns null for an id the rig did not make; the pointer is valid for the rig's lifetime.
const ServerData::Cards* UnitsRig::Card(std::int32_t id) const {
    for (const auto& card : _cards) {
        if (card->Id == id) return card.get();
    }
    return nullptr;
}

void UnitsRig::Deliver(const std::vector<std::shared_ptr<Payloads::SquadUpdateData>>& updates) {
    for (const auto& update : updates) {
        // An update that names no seated player is raised by client 0.
        std::size_t sender = 0;
        for (std::size_t k = 0; k < _seats.size(); ++k) {
            if (_seats[k].PlayerId == update->PlayerId) sender = k;
        }
        _net.Raise(sender, update);
    }
    // A single tick after the loop, so all updates are raised before any is applied.
    _net.Tick();
}

void UnitsRig::StartBattle(const Payloads::PlayerStartBattleData& data) {
    _net.Raise(0, std::make_shared<Payloads::PlayerStartBattleData>(data));
    _net.Tick();
}

void UnitsRig::StartRound(std::int32_t roundIndex, const std::vector<std::vector<Payloads::ShopCard>>& shops) {
    for (std::size_t k = 0; k < _seats.size(); ++k) {
        // Seats beyond the end of shops get an empty shop, so the default argument still starts
        // the round for every seat.
        const auto shop = k < shops.size() ? shops[k] : std::vector<Payloads::ShopCard>{};
        _net.Raise(0, Payloads::PlayerStartRoundData::Create(_seats[k].PlayerId, roundIndex, k == 0, {shop}));
    }
    _net.Tick();
}

void UnitsRig::FinishPreparation() {
    for (auto& client : _clients) client->Controller->OnRoundPreparationFinished();
}

std::shared_ptr<Payloads::SquadUpdateData> UnitsRig::Update(std::int32_t playerId,
                                                            std::vector<Payloads::SquadUnitInfo> squad) {
    return Payloads::SquadUpdateData::Create(playerId, static_cast<std::int32_t>(squad.size()), squad);
}

// Fields not set here keep their defaults.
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
