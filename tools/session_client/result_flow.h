#pragma once
// What session_client does after an offline battle's end, as a person at the phone would: the
// fight-finish command answered by the scripted reply (or left to --esrv), each result screen the
// flow opens printed and closed by its Ok button on the next frame, then the way home until the
// home scene is up. A unit of its own beside main.cpp, as session_content.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "data/profile/fight_result_info.h"
#include "platform/reactive/composite_disposable.h"
#include "ui/binding/screen_type.h"

namespace Modules::ServerConnection {
class CommandBase;
}
namespace ORV::Battle::Controllers::Testing {
class TestShell;
}

namespace Tools::SessionClient {

class ResultFlow {
public:
    // `reply`: the scripted answer to "fightFinish"; none when an event server answers it.
    ResultFlow(ORV::Battle::Controllers::Testing::TestShell& shell, std::optional<Amf> reply);
    ~ResultFlow();
    ResultFlow(const ResultFlow&) = delete;
    ResultFlow& operator=(const ResultFlow&) = delete;

    // Before the frame runs: the replies and the clicks of the frame before.
    void BeforeFrame();
    // After the frame: the lines it adds, e.g. "session_client: screen FightFinish",
    // "session_client: window FightFinish open" (the scene's real window shows it), "rating
    // 1000 -> 1015 (+15)", "reward Gold +20", "session_client: home scene".
    std::vector<std::string> AfterFrame();
    bool Home() const { return _home; }

private:
    ORV::Battle::Controllers::Testing::TestShell& _shell;
    std::optional<Amf> _reply;
    Platform::Reactive::CompositeDisposable _subscriptions;
    std::vector<std::shared_ptr<Modules::ServerConnection::CommandBase>> _unanswered;
    std::optional<ORV::Data::FightResultInfo> _result;
    bool _finished = false;
    bool _returned = false;
    bool _returnPrinted = false;
    bool _home = false;
    std::size_t _seen = 0;
    std::size_t _loads = 0;
    std::int32_t _ratingBefore = 0;
    std::int32_t _opponentBefore = 0;
    Modules::UI::ScreenType _click = Modules::UI::ScreenType::Undefined;
};

}  // namespace Tools::SessionClient
