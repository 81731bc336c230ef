#pragma once
// What the offers controller opens an offer popup (ScreenType::PopupOffer and PopupVideoOffer)
// with: the offer, and the rest of the chain, which the popup raises with
// UiEvent.ShowOffersChain when it closes so that the next offer follows. The popups' classes
// name it as their Context.

#include <cstdint>
#include <memory>
#include <vector>

namespace ORV::Data {
class OfferInfo;
}

namespace ORV::Base::Views::Screens {

struct PopupOfferWindowContext {
    std::int32_t OfferId = 0;
    std::vector<std::shared_ptr<Data::OfferInfo>> OffersChain;
};

}  // namespace ORV::Base::Views::Screens
