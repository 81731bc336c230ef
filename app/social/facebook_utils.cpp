/*
 * The static entry to the social network glue, holding one implementation and one initialisation
 * per client context. Each forwarded call goes through WhenLoaded, which starts the initialisation
 * if needed and runs the call once it has succeeded. Calls made meanwhile share the same promise.
 */
#include "app/social/facebook_utils.h"

#include <utility>

#include "app/social/facebook_device_impl.h"
#include "core/facts/db.h"
#include "data/profile/user_info.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "platform/store/kvad_bank_product.h"
// Last: its enumeration Platform hides the namespace of that name for what follows in ORV.
#include "data/facts/build_settings.h"

namespace ORV::Project::Facebook {
namespace {

using ::Platform::Promises::Promise;

// This client's implementation and its one initialisation.
struct FacebookState {
    std::shared_ptr<IFacebookImpl> Impl;
    // Empty until the first call and again after SetImplementation; a rejected one is replaced by
    // the next call.
    std::optional<Promise<IFacebookImpl*>> Loading;
};

FacebookState& State() { return ::Platform::ClientContext::Current().Get<FacebookState>(); }

// The function may run after the caller has returned, so callers capture their arguments by value.
template <class F>
void WhenLoaded(F forward) {
    // A failed initialisation drops the call; it was logged where it failed.
    FacebookUtils::WhenInstanceLoaded().Then([forward = std::move(forward)](IFacebookImpl* impl) { forward(*impl); }).Catch(
        [](const std::exception_ptr&) {});
}

}  // namespace

const char* FacebookUtils::EventName(PeriodE period) {
    switch (period) {
        case PeriodE::Day: return "Purchases1D";
        case PeriodE::Week: return "Purchases7D";
        case PeriodE::Month: return "Purchases28D";
        case PeriodE::AllTime: return "PurchasesAll";
    }
    return "";
}

// Gives an empty id when the settings, the flavour or its platform conf is absent.
std::string FacebookUtils::AppIdFromBuildSettings() {
    auto settings = Facts::DB::GetFirst<Data::BuildSettings>();
    if (!settings) return {};
    const auto* flavour = settings->Flavour();
    const auto* conf = flavour != nullptr ? flavour->PlatformConf() : nullptr;
    return conf != nullptr ? conf->SocialAppId : std::string();
}

void FacebookUtils::SetImplementation(std::unique_ptr<IFacebookImpl> impl) {
    auto& state = State();
    state.Impl = std::move(impl);
    // Without the reset, later calls would still get the previous implementation from the old
    // promise.
    state.Loading.reset();
}

Promise<IFacebookImpl*> FacebookUtils::WhenInstanceLoaded() {
    auto& state = State();
    // A pending or resolved initialisation is shared; after a rejected one the code goes on and
    // tries again with the same implementation.
    if (state.Loading && !state.Loading->IsRejected()) return *state.Loading;
    if (!state.Impl) state.Impl = std::make_shared<FacebookDeviceImpl>(AppIdFromBuildSettings());
    Promise<IFacebookImpl*> loading;
    // Stored before Initialize, which may call back before it returns: a call made from there
    // finds this promise instead of starting a second initialisation.
    state.Loading = loading;
    // Held by the call: a replaced implementation finishes its own initialisation safely.
    const auto impl = state.Impl;
    impl->Initialize([loading](IFacebookImpl* ready) { loading.Resolve(ready); },
                     [loading](std::exception_ptr error) { loading.Reject(std::move(error)); });
    return loading;
}

void FacebookUtils::LogEvent(const std::string& name, std::optional<float> valueToSum,
                             std::optional<::Platform::Social::Parameters> parameters) {
    WhenLoaded([name, valueToSum, parameters = std::move(parameters)](IFacebookImpl& impl) {
        impl.LogEvent(name, valueToSum, parameters);
    });
}

void FacebookUtils::ProcessPurchase(const ::Platform::Store::KVADBankProduct& product,
                                    std::shared_ptr<const Data::UserInfo> userInfo) {
    ::Platform::Log::Info("FacebookUtils.ProcessPurchase( " + ::Platform::Store::Text(product) + " )");
    // Without a profile there is no registration time or castle level to report, so the purchase
    // is only logged.
    if (!userInfo) return;
    // The shared pointer keeps the profile alive until the call runs; age and level are read then,
    // not at the moment of purchase.
    WhenLoaded([product, userInfo = std::move(userInfo)](IFacebookImpl& impl) { impl.ProcessPurchase(product, *userInfo); });
}

void FacebookUtils::OnApplicationPause(bool paused) {
    // Even a pause notice starts the initialisation when none has begun.
    WhenLoaded([paused](IFacebookImpl& impl) { impl.OnApplicationPause(paused); });
}

void FacebookUtils::SetEmptyDataProcessingOptions() {
    WhenLoaded([](IFacebookImpl& impl) { impl.SetEmptyDataProcessingOptions(); });
}

}  // namespace ORV::Project::Facebook
