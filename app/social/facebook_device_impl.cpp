/*
 * Reports app events, purchases and activations to the social SDK. Initialize comes first: it
 * brings the SDK up and hands this object to the caller, who then sends the other calls through
 * it. The SDK itself is a shared instance, so it may already be initialised when a new object
 * starts.
 */
#include "app/social/facebook_device_impl.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/social/facebook_utils.h"
#include "core/env/server_time.h"
#include "data/profile/user_info.h"
#include "platform/log/log.h"
#include "platform/store/kvad_bank_product.h"

namespace ORV::Project::Facebook {
namespace {

using ::Platform::Log;
using ::Platform::Social::Parameters;
using ::Platform::Social::SocialSdk;
using Period = FacebookUtils::PeriodE;

constexpr const char* InitFailed = "Couldn't Initialized Facebook!";

}  // namespace

void FacebookDeviceImpl::LogEvent(const std::string& name, std::optional<float> valueToSum,
                                  const std::optional<Parameters>& parameters) {
    SocialSdk::Instance().LogAppEvent(name, valueToSum, parameters.value_or(Parameters{}));
}

// Sends one event for each period the player's age still falls in, then the purchase itself. A
// player registered three days ago gives AllTime, Week and Month, so three events and one
// purchase.
void FacebookDeviceImpl::ProcessPurchase(const ::Platform::Store::KVADBankProduct& product, const Data::UserInfo& userInfo) {
    const auto age = ServerTime::UtcNow() - userInfo.RegisterTime.Value();
    const std::int32_t level = userInfo.CastleLevel.Value();
    // Prices come in millionths of the currency unit: 4990000 becomes 4.99.
    const float amount = static_cast<float>(product.PriceMicros) / 1'000'000.0F;
    std::vector<Period> periods = {Period::AllTime};
    constexpr std::int64_t Day = ::Platform::TimeSpan::TicksPerDay;
    // The bounds are strict and nested: at exactly one day the Day event stops, while Week and
    // Month go on.
    if (age.Ticks < Day) periods.push_back(Period::Day);
    if (age.Ticks < 7 * Day) periods.push_back(Period::Week);
    if (age.Ticks < 28 * Day) periods.push_back(Period::Month);
    auto& sdk = SocialSdk::Instance();
    const Parameters common = {{"PaymentNumber", std::int32_t{-1}}, {"Level", level}, {"Currency", product.Currency}};
    for (const auto period : periods) sdk.LogAppEvent(FacebookUtils::EventName(period), amount, common);
    // A copy, so the product fields go only with the purchase record and not with the period
    // events.
    Parameters purchase = common;
    purchase.emplace_back("fb_content_id", product.ProductId);
    purchase.emplace_back("fb_content_type", product.Title);
    sdk.LogPurchase(amount, product.Currency, purchase);
}

void FacebookDeviceImpl::OnApplicationPause(bool paused) {
    auto& sdk = SocialSdk::Instance();
    // A resume before the initialisation is skipped, since Initialize records an activation itself
    // when it succeeds.
    if (!paused && sdk.IsInitialized()) sdk.ActivateApp();
}

void FacebookDeviceImpl::Initialize(std::function<void(IFacebookImpl*)> resolve, std::function<void(std::exception_ptr)> reject) {
    auto& sdk = SocialSdk::Instance();
    Log::Info("FacebookDeviceImpl.Initialize( )");
    Log::Info(std::string("FacebookDeviceImpl: the SDK is ") + (sdk.IsInitialized() ? "initialised" : "not initialised"));
    // In this case resolve runs before Initialize returns, so the caller must be ready for it by
    // then.
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        resolve(this);
        return;
    }
    ::Platform::Social::InitParams params;
    params.AppId = _appId;
    std::weak_ptr<char> alive = _alive;
    sdk.Init(params, [this, alive, resolve = std::move(resolve), reject = std::move(reject)] {
        // Tested before this is touched; when the object is gone, neither resolve nor reject is
        // called.
        if (alive.expired()) return;
        auto& sdk = SocialSdk::Instance();
        // The completion carries no result, so success is read from the SDK's state.
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
            resolve(this);
        } else {
            Log::Error(InitFailed);
            reject(std::make_exception_ptr(std::runtime_error(InitFailed)));
        }
        // The engine's Android bridge debug output would be turned off here: there is none.
    });
}

void FacebookDeviceImpl::SetEmptyDataProcessingOptions() { SocialSdk::Instance().SetDataProcessingOptions({}); }

}  // namespace ORV::Project::Facebook
