/*
 * Reads the files a session is started with and fills SessionContent from them. The pack comes
 * first, because the view templates and battle rules are built from it; then follow the seat's
 * battle with its optional touch script, the room and the reply. An option's fault is returned as
 * text and an empty string means success, while some read and parse failures leave as exceptions.
 * After either kind of failure the content may be partly filled.
 */
#include "tools/session_client/session_content.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "battle/loop/testing/headless_pack.h"
#include "battle/logic/content_rules.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/views/testing/pack_templates.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/touch_script.h"
#include "data/facts/room_info_config.h"
#include "tools/fight_reply/fight_reply.h"

namespace Tools::SessionClient {

std::string LoadSessionContent(const ContentPaths& paths, SessionContent& content) {
    auto pack = std::make_shared<ORV::Battle::Testing::SimPack>();
    ORV::Battle::Controllers::Testing::LoadPack(paths.Content, paths.Facts, *pack);
    // These three pointers share ownership of the one pack, so holding any of them keeps all of it
    // alive. The shell content below stores plain pointers into the same pack and relies on that.
    content.Storage = std::shared_ptr<ORV::Data::Storage>(pack, &pack->Storage);
    content.Settings = std::shared_ptr<ORV::Data::BattleSettings>(pack, &pack->Settings);
    content.Tweaks = std::shared_ptr<ORV::Data::Tweaks>(pack, &pack->Tweaks);
    if (!paths.Squads.empty() || paths.PlayPack) {
        ORV::Battle::Testing::HeadlessInput input;
        if (!paths.Squads.empty()) input = ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(paths.Squads));
        // A bot's seat with the user's id is passed over. Without a squads file a missing seat is
        // no fault, and the shell simply gets no rounds.
        const auto seat = std::find_if(input.Seats.begin(), input.Seats.end(),
                                       [&](const auto& s) { return s.PlayerId == paths.User && s.Bot == 0; });
        if (!paths.Squads.empty() && seat == input.Seats.end()) {
            return "--squads " + paths.Squads.string() + ": no seat of player " + std::to_string(paths.User);
        }
        auto shell = std::make_unique<ORV::Battle::Controllers::Testing::ShellContent>();
        // The cards' view templates beside the facts time the fight, as battle_sim's.
        const auto facts = paths.Facts.empty() ? ORV::Battle::Controllers::Testing::FactsOfContent(paths.Content) : paths.Facts;
        const auto templates =
            ORV::Battle::Views::Testing::PackTemplates(ORV::Battle::Views::Testing::AssetsOfFacts(facts), pack->Storage);
        shell->Content = {&pack->Storage, &pack->Settings, &pack->Tweaks, templates.Durations()};
        if (seat != input.Seats.end()) {
            for (const auto& round : seat->Rounds) {
                // A round is added before its units, so an empty round keeps its place and later
                // rounds keep their index.
                shell->Rounds.emplace_back();
                for (const auto& unit : round) shell->Rounds.back().push_back({unit.Card, unit.Level, unit.Cell, unit.Stationary, unit.UniqId});
            }
        }
        if (!paths.Touches.empty()) {
            // PlayPack can lead here without a squads file, so the check of the else branch is
            // needed here too.
            if (paths.Squads.empty()) return "--touches needs --squads: the battle the script's seat plays";
            const auto rules = ORV::Battle::Logic::ReadBattleRules({pack->Storage, pack->Settings, pack->Tweaks},
                                                                   {.RatingMax = 1000});
            // The script is parsed against half the field's rows: a mode of 5 columns and 8 rows
            // gives {5, 4}. It stays {0, 0} if no mode of the rules matches the squads file's.
            ORV::Battle::Logic::FieldSize half{0, 0};
            for (const auto& info : rules.FightModes) {
                if (info.FightMode == input.Mode) half = {info.Cols, info.Rows / 2};
            }
            try {
                shell->Touches = std::make_shared<const ORV::Battle::Controllers::Testing::TouchScript>(
                    ORV::Battle::Controllers::Testing::ParseTouchScript(
                        ORV::Battle::Testing::ReadTextFile(paths.Touches), half));
            } catch (const std::invalid_argument& refused) {
                // Only invalid_argument becomes the option's fault; other exceptions pass through
                // to the caller.
                return "--touches " + paths.Touches.string() + ": " + refused.what();
            }
            for (const auto& round : shell->Rounds) {
                for (const auto& unit : round) {
                    auto& deck = shell->TouchDeck;
                    // Each card enters the deck once, in order of first use: rounds with cards 7,
                    // 3 and 7, 9 give 7, 3, 9.
                    if (std::find(deck.begin(), deck.end(), unit.Card) == deck.end()) deck.push_back(unit.Card);
                }
            }
            // The script places the units itself, so the prepared rounds are dropped, but only
            // after the deck was collected from them.
            shell->Rounds.clear();
        }
        // Handed over last, so a refused touch script leaves content.Shell as it was.
        content.Shell = std::move(shell);
    } else if (!paths.Touches.empty()) {
        return "--touches needs --squads: the battle the script's seat plays";
    }
    if (!paths.Room.empty()) {
        std::ifstream file(paths.Room);
        if (!file) return "--room " + paths.Room.string() + ": cannot read";
        auto room = std::make_shared<ORV::Data::RoomInfoConfig>();
        // A file that cannot be opened is returned as a fault above, but malformed JSON throws
        // from parse.
        room->ReadFields(nlohmann::json::parse(file));
        content.Room = std::move(room);
    }
    if (!paths.Reply.empty()) {
        const std::string text = ORV::Battle::Testing::ReadTextFile(paths.Reply);
        const std::string option = "--reply " + paths.Reply.string();
        try {
            Tools::FightReply::CheckReply(option, text);
            content.Reply = Tools::FightReply::ParseReply(option, text);
        } catch (const std::invalid_argument& fault) {
            // The option and its path were passed to both calls, so the message is returned
            // without a prefix, unlike the faults above.
            return fault.what();
        }
    }
    return {};
}

std::vector<std::string> SeatBattleLines(const std::vector<ORV::Battle::Controllers::Testing::RigRound>& rounds,
                                         ORV::Battle::Logic::WinnerType winner, std::int32_t every) {
    return ORV::Battle::Controllers::Testing::BattleLines(rounds, winner, every);
}

}  // namespace Tools::SessionClient
