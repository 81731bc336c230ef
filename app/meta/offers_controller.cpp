/*
 * Runs a loop of scheduling, asking and showing. ScheduleOffersUpdate arms a timer from the stored
 * offers and rebuilds the subscriptions, the timer or a rating change leads to UpdateOffers, and
 * the reply stores the new list, schedules again and opens the first new offer. UpdateOffers notes
 * the ids visible before the request and GetActiveOffersDiff compares the later list with them, so
 * the note has to be taken before the command goes out. Reply handlers watch _alive through a weak
 * pointer and do nothing once Dispose has replaced it.
 */
#include "app/meta/offers_controller.h"

// First: these headers name ::Platform from inside ORV::Project, which BuildConfig's enumeration
// Platform would hide.
#include "ui/screens/screen_type_ext.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/seams/offer_popup_context.h"
#include "core/amf/amf.h"
#include "core/env/app_context.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/profile/offer_info.h"
#include "data/profile/user_info.h"
#include "data/tables/offers.h"
#include "net/commands/account_commands.h"
#include "net/commands/bank_commands.h"
#include "platform/engine/frame_streams.h"
#include "platform/log/log.h"

namespace ORV::Project {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;

namespace {

bool IsVideoOffer(const Data::OfferInfo& offer) {
    return offer.OfferStatic != nullptr && offer.OfferStatic->VisualTypeIsVideo();
}

}  // namespace

OffersController::OffersController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<AppContext> appContext)
    : _userInfo(std::move(userInfo)), _appContext(std::move(appContext)) {}

OffersController::~OffersController() { Dispose(); }

void OffersController::Dispose() {
    _disposable.Dispose();
    _refreshTimer = {};
    _refreshSeconds.reset();
    // Replacing the token releases the one that pending reply handlers watch, so a late reply
    // finds it expired and does not touch this object. The destructor comes through here as well.
    _alive = std::make_shared<char>();
}

void OffersController::ScheduleOffersUpdate() {
    // Each schedule starts from nothing: without the clearing, every rebuild would add another set
    // of subscriptions and one event would be handled several times.
    _disposable.Clear();
    _refreshTimer = {};
    _refreshSeconds.reset();
    const auto now = ServerTime::UtcNow();
    std::optional<::Platform::DateTime> end;
    for (const auto& [id, offer] : _userInfo->Offers) {
        // An offer that ends before it starts is never current: nothing to refresh for.
        if (!offer || offer->Duration <= offer->Cooldown || offer->Duration <= now) continue;
        if (!end || offer->Duration < *end) end = offer->Duration;
    }
    // An earliest end 100 s from now arms 101 s, so the refresh comes when that offer no longer
    // counts as running. With no running offer no timer is armed, and a rating change can still
    // start a refresh.
    if (end) {
        const double seconds = static_cast<double>((*end - now).Ticks) / ::Platform::TimeSpan::TicksPerSecond + 1.0;
        StartRefreshTimer(seconds);
    }
    _disposable.Add(Streams::Subscribe<std::int32_t>(SyncEvent::OfferExpired, [this](const std::int32_t& id) { OnOfferExpired(id); }));
    _disposable.Add(Streams::Subscribe<OfferList>(UiEvent::ShowOffersChain, [this](const OfferList& offers) { ShowOffersChain(offers); }));
    _disposable.Add(_userInfo->RatingMax().Subscribe([this](const std::int32_t& value) { OnRatingUpdated(value); }));
    // A refresh that came due in battle runs on the way back.
    _disposable.Add(_appContext->AppPhase.Subscribe([this](const AppPhase& phase) {
        if (phase == AppPhase::Base && _refreshDue) OnRefreshTick();
    }));
}

// Ticks outside Base only set the flag, so several of them end in one refresh. The flag is cleared
// before the request, so leaving and re-entering Base does not ask again.
void OffersController::OnRefreshTick() {
    if (_appContext->AppPhase.Value() != AppPhase::Base) {
        _refreshDue = true;
        return;
    }
    _refreshDue = false;
    UpdateOffers();
}

void OffersController::OnRatingUpdated(std::int32_t value) {
    if (value == _lastUpdatedRating) return;
    // Stored before the request, because the reply rebuilds the subscriptions and the new one
    // delivers the same rating again. Without this, each reply would cause the next request.
    _lastUpdatedRating = value;
    UpdateOffers();
}

void OffersController::UpdateOffers() {
    _savedActiveOffersList.clear();
    for (const auto& [slot, offer] : _userInfo->GetCurrentOffersList(ServerTime::UtcNow()))
        if (offer) _savedActiveOffersList.push_back(offer->OfferId);
    auto command = std::make_shared<Modules::ServerConnection::Commands::GetCurrentOffersCommand>();
    std::weak_ptr<char> alive = _alive;
    command->OnSuccess.Add([this, alive](const Amf& reply) {
        if (!alive.expired()) OnGetCurrentOffersSuccess(reply);
    });
    const auto failed = [this, alive](const std::string& error) {
        if (!alive.expired()) OnGetCurrentOffersFailed(error);
    };
    command->OnError.Add(failed);
    command->OnTransportError.Add(failed);
    command->Send();
}

void OffersController::OnGetCurrentOffersSuccess(const Amf& reply) {
    _retried = false;
    const Amf data = reply["data"];
    if (!data.ContainsKey("offers")) return;
    // The list is stored first because both the next end and the diff are read from it. Outside
    // Base the offers are stored without a popup.
    _userInfo->UpdateOffers(data["offers"]);
    ScheduleOffersUpdate();
    if (_appContext->AppPhase.Value() == AppPhase::Base) ShowOffersChain(GetActiveOffersDiff());
}

void OffersController::OnGetCurrentOffersFailed(const std::string& error) {
    // The first failure arms the 60 s retry. A second in a row clears the flag and goes back to
    // the offers' own ends, so a later failure gets its retry again.
    if (_retried) {
        _retried = false;
        ::Platform::Log::Warning("#offers# getCurrentOffers failed again (" + error + "): the next refresh waits for the schedule");
        ScheduleOffersUpdate();
        return;
    }
    _retried = true;
    ::Platform::Log::Warning("#offers# getCurrentOffers failed (" + error + "): tried again in 60 s");
    StartRefreshTimer(RetrySeconds);
}

void OffersController::StartRefreshTimer(double seconds) {
    // One timer: a retry replaces the scheduled refresh.
    _refreshSeconds = seconds;
    _refreshTimer = ::Platform::Reactive::TimerRealtime(seconds).Subscribe([this](const ::Platform::Reactive::Unit&) {
        // Cleared before the tick, so a value set by arming a new timer during the tick is kept.
        _refreshSeconds.reset();
        OnRefreshTick();
    });
}

OffersController::OfferList OffersController::GetActiveOffersDiff() const {
    OfferList diff;
    for (const auto& [slot, offer] : _userInfo->GetCurrentOffersList(ServerTime::UtcNow())) {
        if (!offer) continue;
        if (std::find(_savedActiveOffersList.begin(), _savedActiveOffersList.end(), offer->OfferId) == _savedActiveOffersList.end())
            diff.push_back(offer);
    }
    return diff;
}

void OffersController::ShowOffersChain(OfferList offers) {
    // The same offer twice in a chain is shown once.
    OfferList chain;
    for (auto& offer : offers) {
        if (!offer) continue;
        const bool seen = std::any_of(chain.begin(), chain.end(), [&](const auto& held) { return held->OfferId == offer->OfferId; });
        if (!seen) chain.push_back(std::move(offer));
    }
    const auto now = ServerTime::UtcNow();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const auto& offer = chain[i];
        const bool video = IsVideoOffer(*offer);
        if (video) {
            // Only an ad offer is held to a cooldown and to an available ad; a video offer of
            // another type goes straight to its popup. A skipped offer leaves the chain and sends
            // no event.
            if (const auto* ad = dynamic_cast<const Data::AdOfferInfo*>(offer.get())) {
                if (ad->NextAtAvailableTime() > now || !_appContext->IsAdAvail.Value()) continue;
            }
        }
        auto event = std::make_shared<Modules::ServerConnection::Commands::ClientUserEventCommand>(
            "offer", std::to_string(offer->OfferId), "autoopen");
        event->Send();
        // The popup gets only the offers behind the shown one. They are tested for video when the
        // rest comes back, since a cooldown may have ended by then.
        Base::Views::Screens::PopupOfferWindowContext context{offer->OfferId, OfferList(chain.begin() + static_cast<std::ptrdiff_t>(i) + 1, chain.end())};
        ScreenTypeExt::Open(video ? ScreenType::PopupVideoOffer : ScreenType::PopupOffer, std::move(context));
        return;
    }
}

void OffersController::OnOfferExpired(std::int32_t offerId) {
    auto* held = _userInfo->Offers.Find(offerId);
    // An id the profile does not hold raises nothing. Otherwise the end moves one second into the
    // past, which takes the offer out of the current list before listeners hear of the update.
    if (held == nullptr || !*held) return;
    (*held)->Duration = ServerTime::UtcNow().AddSeconds(-1);
    Streams::Raise(UiEvent::OffersUpdated);
}

}  // namespace ORV::Project
