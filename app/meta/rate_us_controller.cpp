/*
 * Links the rating popups into one flow: opening the home screen may bring up PopupLike, a like
 * leads to PopupRateUs and a dislike to PopupReview, and a low rating leads to PopupReview as
 * well. The constructor listens for the answers, while Initialize adds the listener that starts
 * the flow. The user's AppRate ties the ends together: an accepted rating sets it, and
 * NeedShowPrompt then stays false.
 */
#include "app/meta/rate_us_controller.h"

// First: these headers name ::Platform from inside ORV::Project, which BuildConfig's enumeration
// Platform would hide.
#include "ui/screens/screen_type_ext.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/platform_utils.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/game_settings.h"
#include "data/tables/platforms.h"
#include "net/commands/account_commands.h"
#include "platform/engine/url_handler.h"
#include "platform/log/log.h"
#include "platform/publisher/publisher_sdk.h"
#include "ui/screens/alert_context.h"

namespace ORV::Project {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;
using Modules::ServerConnection::Commands::ClientUserEventCommand;

namespace {

// Turns the exception for an unknown platform into an empty name, so an answer is still handled to
// the end and its popup closes. Callers treat the empty name as neither Android nor iOS.
std::string PlatformName() {
    try {
        return Utils::GetPlatformName();
    } catch (const std::runtime_error&) {
        return {};
    }
}

// Checks the prefix only, with exact case. The colon matters: "http:" and "javascript:" fail, and
// so does an empty address.
bool StorePageAddress(const std::string& url) { return url.starts_with("https:") || url.starts_with("market:"); }

}  // namespace

RateUsController::RateUsController(std::shared_ptr<Data::Storage> storage, std::shared_ptr<Data::UserInfo> userInfo)
    : _storage(std::move(storage)), _userInfo(std::move(userInfo)) {
    _subscriptions.Add(Streams::Subscribe(UiEvent::AcceptLike, [] {
        ScreenTypeExt::Close(ScreenType::PopupLike);
        ScreenTypeExt::Open(ScreenType::PopupRateUs);
        std::make_shared<ClientUserEventCommand>("appRateAgree", "1", "")->Send();
    }));
    _subscriptions.Add(Streams::Subscribe(UiEvent::CancelLike, [] {
        ScreenTypeExt::Close(ScreenType::PopupLike);
        ScreenTypeExt::Open(ScreenType::PopupReview);
        std::make_shared<ClientUserEventCommand>("appRateAgree", "0", "")->Send();
    }));
    // This handler and the star handler capture this, so the subscriptions must not outlive the
    // controller; the destructor disposes them for that reason.
    _subscriptions.Add(Streams::Subscribe(UiEvent::AcceptReview, [this] { OnAcceptReview(); }));
    _subscriptions.Add(Streams::Subscribe(UiEvent::CancelReview, [] { ScreenTypeExt::Close(ScreenType::PopupReview); }));
    _subscriptions.Add(Streams::Subscribe<std::int32_t>(UiEvent::AcceptRateUs, [this](const std::int32_t& stars) { OnAcceptRateUs(stars); }));
    _subscriptions.Add(Streams::Subscribe(UiEvent::CancelRateUs, [] { ScreenTypeExt::Close(ScreenType::PopupRateUs); }));
}

RateUsController::~RateUsController() { Dispose(); }

// Call once per controller: each call adds another subscription, and one opening of the home
// screen would then be handled twice.
void RateUsController::Initialize() {
    _subscriptions.Add(Streams::Subscribe<Modules::UI::UIController::ScreenOpeningInfo>(
        UiEvent::ScreenOpened, [this](const Modules::UI::UIController::ScreenOpeningInfo& info) { OnScreenOpened(info.Screen); }));
}

void RateUsController::Dispose() { _subscriptions.Dispose(); }

// Each line can only refuse, so the prompt needs all of them to pass. Missing tweaks count as no
// switch set, but missing game settings refuse, since there are no limits to compare with.
bool RateUsController::NeedShowPrompt() const {
    const auto tweaks = Data::Tweaks::Instance();
    if (tweaks != nullptr && (tweaks->SkipRateUsPopup || tweaks->SkipPopupsOnStart)) return false;
    const auto& user = *_userInfo;
    if (user.AppRate > 0) return false;
    const auto* settings = _storage ? _storage->GameSettings() : nullptr;
    if (settings == nullptr) return false;
    // The limit itself is enough: with 100 required, 100 passes and 99 does not. The prompt count
    // below works the other way: with 3 allowed, 2 passes and 3 refuses.
    if (user.RatingMax().Value() < settings->RateWindowRating) return false;
    if (user.AppRateShown >= settings->RateWindowCountShow) return false;
    const auto since = ServerTime::UtcNow() - user.AppRateTime;
    // The cooldown is in seconds and is widened to 64 bits before it is turned into ticks. With
    // 3600 set, exactly 3600 seconds pass and 3599 do not.
    return since.Ticks >= static_cast<std::int64_t>(settings->RateWindowCooldown) * ::Platform::TimeSpan::TicksPerSecond;
}

void RateUsController::OnScreenOpened(ScreenType screen) {
    if (screen != ScreenType::Home || !NeedShowPrompt()) return;
    ScreenTypeExt::Open(ScreenType::PopupLike);
}

void RateUsController::OnAcceptRateUs(std::int32_t stars) {
    // Leaves before anything changes: no rating is stored or sent, and the popup stays open.
    if (stars < 1 || stars > 5) {
        ::Platform::Log::Warning("#rateus# " + std::to_string(stars) + " stars is not a rating of 1 to 5: ignored");
        return;
    }
    // Stored without waiting for the server's reply, so the prompt is already off when the next
    // home screen opens.
    _userInfo->AppRate = stars;
    std::make_shared<Modules::ServerConnection::Commands::AppRateSetCommand>(stars)->Send();
    const std::string platform = PlatformName();
    // 1 to 3 stars ask for a review; 4 and 5 go to the store page, except on iOS, where nothing
    // more opens.
    if (stars < 4) {
        ScreenTypeExt::Open(ScreenType::PopupReview);
    } else if (platform != "ios") {
        // Without storage or a platform name the row is null, which ends in the same warning as a
        // missing row.
        const auto* row = _storage && !platform.empty() ? _storage->GetCurrentPlatform() : nullptr;
        if (row == nullptr) {
            ::Platform::Log::Warning("#rateus# no platforms row for \"" + platform + "\": no store page opens");
        } else if (!StorePageAddress(row->AppStoreURL)) {
            ::Platform::Log::Warning("#rateus# the store page \"" + row->AppStoreURL + "\" is not an https: or market: address: not opened");
        } else {
            ::Platform::Engine::UrlHandler::Open(row->AppStoreURL);
        }
    }
    ScreenTypeExt::Close(ScreenType::PopupRateUs);
}

void RateUsController::OnAcceptReview() {
    const std::string platform = PlatformName();
    // Only the two mobile platforms have the support form; all others, an unknown one included,
    // get the alert. The review popup closes either way.
    if (platform == "android" || platform == "ios") {
        ::Platform::Publisher::PublisherSdk::Instance().ShowSupportForm();
    } else {
        ScreenTypeExt::Open(ScreenType::PopupAlert, Modules::UI::AlertContext{"PelluxSupport", "PelluxSupport Feedback dummy window"});
    }
    ScreenTypeExt::Close(ScreenType::PopupReview);
}

}  // namespace ORV::Project
