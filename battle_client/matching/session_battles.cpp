/*
 * Gathers what one battle scene needs into a SessionBattleSetup. Make takes the arranged room, the
 * profile and the content from the main context, turns room seats into battle seats, builds the
 * player factory, bot factory and teams, and lets AddBattlefield add the field, camera and unit
 * views. Objects that the setup refers to by raw pointer stay in _battle, which the next Make
 * replaces, so a setup must not be used beyond that. A missing context, profile or storage throws,
 * while missing tables and settings fall back to defaults.
 */
#include "battle_client/matching/session_battles.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "battle/bots/bot_data_factory.h"
#include "battle/controllers/battle_manager.h"
#include "battle/controllers/league_bots.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/players/player_factory.h"
#include "battle_client/matching/content_battle_parts.h"
#include "battle_client/matching/matching_controller.h"
#include "battle/views/battleground_view.h"
#include "battle/views/buff_indicator_view.h"
#include "battle/views/camera_state.h"
#include "battle/views/fx_pool.h"
#include "battle/views/unit_view_template_file.h"
#include "battle_client/views/placement_views.h"
#include "data/facts/battle_settings.h"
#include "platform/engine/resources.h"
#include "platform/engine/screen.h"
#include "platform/log/log.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "platform/di/di_container.h"
#include "platform/random/generator.h"
#include "platform/relay/room_client.h"
#include "platform/text/composite_format.h"

namespace ORV::Battle::Controllers {

// Owned here because others only point at it: setup.Players, the views' Fx and the bot lambda
// given to Teams are raw pointers into these members.
struct SessionBattles::Battle {
    std::unique_ptr<Logic::PlayerFactory> Players;
    std::unique_ptr<Logic::BotDataFactory> Bots;
    // The units' effects; the scene ticks it.
    Views::FxPool Fx;
};

namespace {

// The battlefield of the battle's mode fitted to the screen, its buff indicators and camera, and
// the units' views: the cards' templates from the assets (a plain one for every card when they
// can't be read), on the battle's effect pool.
void AddBattlefield(SessionBattleSetup& setup, Views::FxPool& fx, const Logic::BattleContext& context,
                    const std::shared_ptr<ORV::Data::Storage>& content, const ORV::Data::BattleSettings* settings) {
    ORV::Data::Storage& storage = *content;
    Views::BattlegroundMode mode{context.FightMode(), context.Rows(), context.Cols(), 1};
    // Without settings, or without an entry for this fight mode, the mode stays as initialised
    // above.
    if (settings != nullptr) {
        if (const auto* info = settings->GetFightModeInfo(context.FightMode())) mode.FieldScale = info->FieldScale;
    }
    // The layout never gets smaller than the designer's grid: a mode with fewer columns or rows
    // keeps the designer's count, and a larger one extends it.
    auto field = std::make_shared<Views::BattlegroundView>(
        Views::BattlegroundLayout::Trapezoid(std::max(Views::BattlegroundLayout::DesignerCols, mode.Cols),
                                             std::max(Views::BattlegroundLayout::DesignerRows, mode.Rows)),
        mode);
    auto camera = std::make_shared<Views::CameraState>();
    // Without a screen size, or when the field can't be fitted to it, setup.Camera is left
    // untouched.
    const int width = Platform::Engine::Screen::Width();
    const int height = Platform::Engine::Screen::Height();
    if (width > 0 && height > 0 && field->UpdateCamera(static_cast<float>(width), static_cast<float>(height), *camera)) {
        setup.Camera = camera;
    }
    // The indicator pool's size uses integer division: 6 rows by 5 columns give 6 / 2 * 5 = 15,
    // and a seventh row adds nothing. The max keeps a negative count from becoming a huge size_t.
    setup.Battle.Battleground = field;
    // A full half's indicators at once.
    setup.Battle.Indicators =
        std::make_shared<Views::BuffIndicatorPool>(static_cast<std::size_t>(std::max(0, mode.Rows / 2 * mode.Cols)));

    auto views = std::make_shared<Views::PlacementViewsSetup>();
    views->Fx = &fx;
    std::vector<const ServerData::Cards*> cards;
    if (const auto* table = storage.Cards()) {
        for (const auto& card : *table) cards.push_back(&card);
    }
    // Unreadable templates must not stop the battle. After a throw, Looks and Durations stay
    // unset, while the effect pool and the HP per cell still reach the setup.
    try {
        auto templates = std::make_shared<const Views::CardViewTemplates>(
            Views::CardViewTemplates::Load(Platform::Engine::Resources::Default().Root(), cards));
        // The lambda shares ownership of the templates, which would otherwise end with this
        // function.
        views->Looks = [templates](const ServerData::Cards& card) { return templates->Find(card); };
        views->Durations = templates->Durations();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("#app# the battle's unit view templates: ") + error.what() +
                             ": every unit shows a plain view");
    }
    if (const auto* game = storage.GameSettings()) views->HpInCell = game->HpInCell;
    setup.PlacementViews = std::move(views);
}

}  // namespace

SessionBattles::SessionBattles(Platform::Relay::IRoomClient& relay, Platform::Random::Generator* engine)
    : _relay(relay), _engine(engine) {
    // From here on _engine is never null, so Make passes it on unchecked. _ownEngine is filled
    // only when the caller gave no generator; a given one must outlive this object.
    if (_engine == nullptr) {
        _ownEngine = std::make_unique<Platform::Random::Generator>(1);
        _engine = _ownEngine.get();
    }
}

// Defined here because destroying the unique_ptr needs the complete Battle, which the header only
// declares.
SessionBattles::~SessionBattles() = default;

SessionBattleSetup SessionBattles::Make(Platform::DI::DiContainer* main) {
    if (main == nullptr) throw std::logic_error("no battle to load: there is no main context yet");
    auto context = main->TryResolve<Logic::BattleContext>();
    auto user = main->TryResolve<ORV::Data::UserInfo>();
    auto storage = main->TryResolve<ORV::Data::Storage>();
    if (!context || !user || !storage) throw std::logic_error("no battle to load: none was arranged");
    const std::int32_t self = user->Id.Value();

    std::vector<Logic::BattleSeat> seats;
    for (const auto& seat : context->RoomInfo.Players) {
        // A castle level below 1 is raised to 1, so a seat that carries 0 still plays at level 1.
        seats.push_back({seat.UserId, static_cast<Logic::Team>(seat.TeamId), seat.Order, std::max(1, seat.CastleLevel), 1000});
    }
    // The bot services and Teams below are given this same context, so its seats are set first.
    context->SetSeats(seats, self);

    // The lookup holds the storage by shared pointer and may outlive this call. It asks for the
    // table each time and returns null when there is none.
    auto cards = [storage](std::int32_t id) -> const ServerData::Cards* {
        const auto* table = storage->Cards();
        return table != nullptr ? table->Find(id) : nullptr;
    };
    auto battle = std::make_unique<Battle>();
    battle->Players = std::make_unique<Logic::PlayerFactory>(ContentShopRules(*storage), cards);
    // Bot seats get their records from the content's bots, as every client of the room makes them.
    battle->Bots = std::make_unique<Logic::BotDataFactory>(ContentBotServices(storage, context.get(), _engine));
    std::vector<Logic::LeagueBots> leagues = Logic::LeagueBotsOf(*storage);

    auto manager = std::make_shared<Logic::BattleManager>();
    // A raw pointer is enough: moving the unique_ptr into _battle below changes the owner, not the
    // address, so this pointer and the reference to Players stay valid.
    Logic::BotDataFactory* factory = battle->Bots.get();
    auto teams = std::make_shared<Logic::Teams>(
        *manager, *context, *battle->Players,
        [factory](const Logic::RoomPlayerInfo& seat, std::int32_t rating, std::int32_t max) {
            return factory->CreateByRoomPlayerInfo(seat, rating, max);
        },
        std::move(leagues), self);
    // This destroys the previous battle's parts. An exception thrown earlier in Make leaves them
    // in place.
    _battle = std::move(battle);

    SessionBattleSetup setup;
    // The settings pointer comes from a temporary that lives until the call returns;
    // AddBattlefield copies the scale out and doesn't keep the pointer.
    AddBattlefield(setup, _battle->Fx, *context, storage, main->TryResolve<ORV::Data::BattleSettings>().get());
    setup.Battle.Cards = cards;
    setup.Battle.Context = context;
    setup.Battle.InstallRoundClock = true;
    if (auto matching = main->TryResolve<MatchingController>()) {
        // The photon manager is looked up when the room is stopped, not now. The promise from Stop
        // is dropped, so the caller doesn't wait for the disconnect.
        setup.Battle.StopRoom = [matching] { matching->PhotonManager().Stop(); };
        setup.TutorialPhase = matching->Phase();
    }
    setup.Manager = manager;
    setup.Teams = teams;
    setup.Players = _battle->Players.get();
    setup.Engine = _engine;
    setup.SelfId = self;
    // A missing table, 0 or a negative count gives 2 rounds to win.
    if (const auto* game = storage->GameSettings(); game != nullptr && game->WinRoundsCount > 0) {
        setup.WinRoundsCount = game->WinRoundsCount;
    } else {
        setup.WinRoundsCount = 2;
    }
    setup.Screens = Screens;
    if (const auto* game = storage->GameSettings()) {
        setup.BattleCollapseLimit = game->BattleCollapseLimit;
        // Only a positive interval replaces the setup's own default, whereas the collapse limit
        // above is copied as it is, 0 included.
        if (game->MasterPingInterval > 0) setup.MasterPingInterval = game->MasterPingInterval;
    }
    setup.CollapseText = [storage](std::int32_t limit, std::int32_t left) {
        const std::string phrase = storage->GetPhrase("battle_collapse");
        // A phrase whose placeholders don't fit the two numbers is shown unformatted, so a bad
        // text in the content can't throw into the scene.
        try {
            return Platform::Text::Format(phrase, {limit, left});
        } catch (const std::invalid_argument&) {
            return phrase;
        }
    };
    AskRelayRoom(setup, _relay);
    return setup;
}

}  // namespace ORV::Battle::Controllers
