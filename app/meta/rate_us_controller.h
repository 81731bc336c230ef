#pragma once
// Asks a player who is doing well whether they like the game (PopupLike, when the home screen
// opens and the rating, the prompt count and its cooldown allow), then asks for a store rating
// (PopupRateUs) or offers the feedback form (PopupReview), and handles the six answers. Stars
// other than 1 to 5 are refused; a store page that is not an https: or market: address is not
// opened. A single service of the base scene's context. Main thread.

#include <cstdint>
#include <memory>

#include "core/env/screen_type.h"
#include "platform/di/initializable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Data {
class Storage;
class UserInfo;
}  // namespace ORV::Data


namespace ORV::Project {

class RateUsController final : public ::Platform::DI::IInitializable, public ::Platform::Reactive::IDisposable {
public:
    // Subscribes to the answers at once.
    RateUsController(std::shared_ptr<Data::Storage> storage, std::shared_ptr<Data::UserInfo> userInfo);
    ~RateUsController() override;
    RateUsController(const RateUsController&) = delete;
    RateUsController& operator=(const RateUsController&) = delete;

    void Initialize() override;
    void Dispose() override;

    void OnScreenOpened(Modules::UI::ScreenType screen);
    bool NeedShowPrompt() const;

private:
    void OnAcceptRateUs(std::int32_t stars);
    void OnAcceptReview();

    std::shared_ptr<Data::Storage> _storage;
    std::shared_ptr<Data::UserInfo> _userInfo;
    ::Platform::Reactive::CompositeDisposable _subscriptions;
};

}  // namespace ORV::Project
