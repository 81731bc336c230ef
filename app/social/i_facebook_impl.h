#pragma once
// What the social network facade forwards to: one implementation per client, over the SDK.
// Initialize calls resolve with the ready implementation or reject with the failure.

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/social/social_sdk.h"

namespace Platform::Store {
struct KVADBankProduct;
}
namespace ORV::Data {
class UserInfo;
}

namespace ORV::Project::Facebook {

class IFacebookImpl {
public:
    virtual ~IFacebookImpl() = default;
    virtual void LogEvent(const std::string& name, std::optional<float> valueToSum,
                          const std::optional<::Platform::Social::Parameters>& parameters) = 0;
    virtual void ProcessPurchase(const ::Platform::Store::KVADBankProduct& product, const Data::UserInfo& userInfo) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void Initialize(std::function<void(IFacebookImpl*)> resolve, std::function<void(std::exception_ptr)> reject) = 0;
    virtual void SetEmptyDataProcessingOptions() = 0;
};

}  // namespace ORV::Project::Facebook
