#pragma once
// The static facade of the social network glue. Every operation waits until the implementation
// is initialised and then forwards to it. The initialisation runs once, behind one shared
// promise, however many calls wait for it; a failed one drops the waiting calls and is tried
// again on the next call. The implementation (a FacebookDeviceImpl over the build settings'
// application id, or one a test installs) lives in the client context. Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/social/i_facebook_impl.h"
#include "platform/promise/promise.h"

namespace ORV::Project::Facebook {

class FacebookUtils {
public:
    enum class PeriodE : std::int32_t { Day = 0, Week = 1, Month = 2, AllTime = 3 };
    static const char* EventName(PeriodE period);

    static void LogEvent(const std::string& name, std::optional<float> valueToSum,
                         std::optional<::Platform::Social::Parameters> parameters);
    static void ProcessPurchase(const ::Platform::Store::KVADBankProduct& product, std::shared_ptr<const Data::UserInfo> userInfo);
    static void OnApplicationPause(bool paused);
    static void SetEmptyDataProcessingOptions();
    static ::Platform::Promises::Promise<IFacebookImpl*> WhenInstanceLoaded();

    // Replaces this client's implementation (and forgets its initialisation).
    static void SetImplementation(std::unique_ptr<IFacebookImpl> impl);
    // The running platform's application id of the build flavour (the build settings asset).
    static std::string AppIdFromBuildSettings();
};

}  // namespace ORV::Project::Facebook
