#include "app/project/testing/screen_requests.h"

#include "core/events/enum_names.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "ui/screens/alert_context.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project::Testing {

struct ScreenRequests::Subscriptions {
    std::vector<Platform::Reactive::Disposable> Items;
};

ScreenRequests::ScreenRequests() : _subscriptions(std::make_unique<Subscriptions>()) {
    using Modules::Streams::Core::Streams;
    using Modules::UI::AlertContext;
    using Modules::UI::UIController;
    const auto opened = [this](const UIController::ScreenQuery& query) {
        std::string line = "open " + Modules::Streams::Core::EnumText(query.ScreenType);
        if (const auto* alert = std::any_cast<AlertContext>(&query.Context)) line += " " + alert->Title + ": " + alert->Description;
        Lines.push_back(line);
    };
    auto& items = _subscriptions->Items;
    items.push_back(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreen, opened));
    items.push_back(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreenUnique, opened));
    items.push_back(Streams::Subscribe<UIController::CloseScreenRequest>(UiEvent::CloseScreen, [this](const auto& request) {
        Lines.push_back("close " + Modules::Streams::Core::EnumText(std::get<0>(request)));
    }));
}

ScreenRequests::~ScreenRequests() = default;

}  // namespace ORV::Project::Testing
