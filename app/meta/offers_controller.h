#pragma once
// Keeps the player's offers fresh and shows new ones: asks the server for the current offers one
// second after the earliest running offer ends and whenever the best rating changes, shows the
// offers that became visible one popup at a time (each popup hands the rest of the chain back
// through UiEvent.ShowOffersChain when it closes), and ends a bought offer at once. A refresh that
// comes due outside the home scene runs when the app phase next becomes Base; a failed refresh is
// tried again 60 s later, and after that at the next scheduled end. A single service of the main
// context. Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/initializable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

class Amf;

namespace ORV::Data {
class OfferInfo;
class UserInfo;
}  // namespace ORV::Data

namespace ORV::Project {

class AppContext;

class OffersController final : public ::Platform::DI::IInitializable, public ::Platform::Reactive::IDisposable {
public:
    using OfferList = std::vector<std::shared_ptr<Data::OfferInfo>>;
    static constexpr double RetrySeconds = 60;

    OffersController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<AppContext> appContext);
    ~OffersController() override;
    OffersController(const OffersController&) = delete;
    OffersController& operator=(const OffersController&) = delete;

    void Initialize() override { ScheduleOffersUpdate(); }
    void Dispose() override;

    void ShowOffersChain(OfferList offers);
    // The offers of the current list that were not shown before the last refresh request.
    OfferList GetActiveOffersDiff() const;

    // Real seconds the refresh timer was armed for; none without one.
    std::optional<double> RefreshSeconds() const { return _refreshSeconds; }
    bool RefreshDue() const { return _refreshDue; }

private:
    void ScheduleOffersUpdate();
    void StartRefreshTimer(double seconds);
    void OnRefreshTick();
    void OnRatingUpdated(std::int32_t value);
    void UpdateOffers();
    void OnGetCurrentOffersSuccess(const Amf& reply);
    void OnGetCurrentOffersFailed(const std::string& error);
    void OnOfferExpired(std::int32_t offerId);

    std::shared_ptr<Data::UserInfo> _userInfo;
    std::shared_ptr<AppContext> _appContext;
    std::vector<std::int32_t> _savedActiveOffersList;
    std::int32_t _lastUpdatedRating = 0;
    // The three subscriptions, rebuilt with every schedule.
    ::Platform::Reactive::CompositeDisposable _disposable;
    ::Platform::Reactive::Disposable _refreshTimer;
    std::optional<double> _refreshSeconds;
    // A tick came outside Base: the refresh runs when Base comes.
    bool _refreshDue = false;
    // The 60 s retry after a failure was used; the next failure waits for the schedule.
    bool _retried = false;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace ORV::Project
