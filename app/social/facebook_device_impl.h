#pragma once
// The social network glue over the SDK: app events, the purchase report split by how long ago the
// player registered, app activations, the initialisation and the data processing options.

#include <memory>
#include <string>

#include "app/social/i_facebook_impl.h"

namespace ORV::Project::Facebook {

class FacebookDeviceImpl final : public IFacebookImpl {
public:
    explicit FacebookDeviceImpl(std::string appId) : _appId(std::move(appId)) {}

    void LogEvent(const std::string& name, std::optional<float> valueToSum,
                  const std::optional<::Platform::Social::Parameters>& parameters) override;
    void ProcessPurchase(const ::Platform::Store::KVADBankProduct& product, const Data::UserInfo& userInfo) override;
    void OnApplicationPause(bool paused) override;
    // Records an app activation once the SDK is initialised; a failed initialisation rejects
    // with "Couldn't Initialized Facebook!".
    void Initialize(std::function<void(IFacebookImpl*)> resolve, std::function<void(std::exception_ptr)> reject) override;
    void SetEmptyDataProcessingOptions() override;

private:
    std::string _appId;
    // The SDK's completion holds it weakly: an implementation replaced meanwhile hears nothing.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace ORV::Project::Facebook
