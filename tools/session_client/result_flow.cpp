/*
 * Carries a finished battle through its result screens to the home scene, using one call before
 * and one after each frame. The stream subscriptions catch the sent fightFinish command, keep the
 * figures of its answer and note the return to base. AfterFrame prints what the shell newly opened
 * and stores a click, and the next BeforeFrame delivers it along with scripted answers. Effects
 * seen in one frame are therefore acted on at the start of the next.
 */
#include "tools/session_client/result_flow.h"

#include <any>
#include <utility>

#include "battle/controllers/teams.h"
#include "battle/players/player.h"
#include "battle/results/fight_screen_contexts.h"
#include "battle_client/testing/test_shell.h"
#include "core/events/enum_names.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "net/commands/command_base.h"
#include "tools/fight_reply/fight_reply.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/window.h"

namespace Tools::SessionClient {

namespace {

using Modules::ServerConnection::CommandBase;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using ORV::Battle::Logic::Player;

// The duel's one opponent; none in co-op.
const Player* DuelOpponent(const ORV::Battle::Logic::Teams& teams) {
    // A teammate marks the fight as co-op, where no single opponent's rating could be compared.
    if (teams.Teammate() != nullptr) return nullptr;
    const auto opponents = teams.GetOpponents();
    // Either opponent slot may be the empty one; when both are, the result is null and the callers
    // skip the ratings.
    return opponents[0] != nullptr ? opponents[0] : opponents[1];
}

}  // namespace

ResultFlow::ResultFlow(ORV::Battle::Controllers::Testing::TestShell& shell, std::optional<Amf> reply)
    : _shell(shell), _reply(std::move(reply)) {
    Streams::AddRange(
        _subscriptions,
        Streams::Subscribe<std::shared_ptr<CommandBase>>(SyncEvent::SendEsrvCommand,
                                                         [this](const std::shared_ptr<CommandBase>& command) {
                                                             if (!command || command->CommandEvent() != "fightFinish") return;
                                                             // After the game controller's own: its flow has the numbers.
                                                             command->OnSuccess.Add([this](const Amf& answer) {
                                                                 _result = ORV::Data::FightResultInfo(answer);
                                                             });
                                                             // Queued rather than answered here, so the code that
                                                             // sends the command has finished before its success
                                                             // handlers run. Without a scripted reply nothing is
                                                             // queued and the event server answers.
                                                             if (_reply) _unanswered.push_back(command);
                                                         }),
        Streams::Subscribe(UiEvent::ReturnToBase, [this] { _returned = true; }));
}

// The stream handlers capture this and write its members, so they are dropped first.
ResultFlow::~ResultFlow() { _subscriptions.Dispose(); }

void ResultFlow::BeforeFrame() {
    // The list is moved aside because a success handler may send another command, which would
    // append to _unanswered during the loop. Such a command waits for the next frame.
    auto unanswered = std::move(_unanswered);
    _unanswered.clear();
    // Commands are queued only while _reply holds a value, so dereferencing it is valid here.
    for (const auto& command : unanswered) command->Succeed(*_reply);
    if (_click != ScreenType::Undefined) {
        const ScreenType click = _click;
        // Reset before the click, so one opened screen gets one click.
        _click = ScreenType::Undefined;
        ORV::Battle::Controllers::Testing::TestShell::ClickOk(click);
    }
}

std::vector<std::string> ResultFlow::AfterFrame() {
    std::vector<std::string> lines;
    if (_home) return lines;
    if (!_finished) {
        if (!_shell.Finished()) return lines;
        _finished = true;
        // Both cursors start at the counts of the first finished frame, so earlier screens and
        // loads are not reported. With 3 screens opened by then, the first one printed is
        // opened[3].
        _seen = _shell.Opened().size();
        _loads = _shell.SceneLoads().size();
        if (const auto* teams = _shell.BattleTeams(); teams != nullptr && teams->Self != nullptr) {
            // The ratings are saved now because the FightFinish branch below compares them with
            // those held when that screen opens.
            _ratingBefore = teams->Self->Rating;
            if (const Player* opponent = DuelOpponent(*teams)) _opponentBefore = opponent->Rating;
        }
    }
    const auto& opened = _shell.Opened();
    for (; _seen < opened.size(); ++_seen) {
        const ScreenType type = opened[_seen];
        lines.push_back("session_client: screen " + Modules::Streams::Core::EnumText(type));
        // The battle scene's own window, not the shell's stand-in, shows the result screens.
        if ((type == ScreenType::FightFinish || type == ScreenType::FightRewards) && Modules::UI::ScreenTypeExt::IsOpened(type) &&
            Modules::UI::Window::GetWindow(type) != nullptr) {
            lines.push_back("session_client: window " + Modules::Streams::Core::EnumText(type) + " open");
        }
        if (type == ScreenType::FightFinish) {
            const auto* teams = _shell.BattleTeams();
            const Player* opponent = teams != nullptr ? DuelOpponent(*teams) : nullptr;
            // A co-op fight, or a command with no answer yet, prints no rating lines, but the
            // screen is still clicked.
            if (_result && opponent != nullptr && teams->Self != nullptr) {
                for (auto& line : FightReply::RatingLines(_ratingBefore, teams->Self->Rating, _result->RatingDiff,
                                                          _opponentBefore, opponent->Rating)) {
                    lines.push_back(std::move(line));
                }
            }
            _click = type;
        } else if (type == ScreenType::FightRewards) {
            for (const auto& screen : _shell.Screens()) {
                // The pointer form of any_cast gives null for a context of another type instead of
                // throwing.
                const auto* rewards = std::any_cast<ORV::Battle::Logic::FightRewardsContext>(&screen.Context);
                if (screen.Type != type || rewards == nullptr) continue;
                for (auto& line : FightReply::RewardLines(rewards->Rewards)) lines.push_back(std::move(line));
            }
            _click = type;
        }
    }
    if (_returned && !_returnPrinted) {
        _returnPrinted = true;
        lines.emplace_back("session_client: return to base");
    }
    const auto& loads = _shell.SceneLoads();
    // Only a load after the battle's end counts: with _loads at 2, a list of two ending in "Base"
    // is not home yet, a third entry "Base" is.
    if (loads.size() > _loads && loads.back() == "Base") {
        _home = true;
        lines.emplace_back("session_client: home scene");
    }
    return lines;
}

}  // namespace Tools::SessionClient
