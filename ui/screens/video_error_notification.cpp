/*
 * Turns the two failed outcomes of a video ad into one alert popup; other outcomes return before
 * any phrase is looked up.
 */
#include "ui/screens/video_error_notification.h"

#include <string>

#include "core/content/storage.h"
#include "ui/screens/alert_context.h"
#include "ui/screens/screen_type_ext.h"

namespace ORV::Project {

void ShowVideoErrorNotificationIfNeeded(VideoAdResult result, Data::IStorage* storage) {
    if (result != VideoAdResult::Error && result != VideoAdResult::NotAvailable) return;
    // The store is used just during this call: both texts are built before Open runs, and the
    // lambda is not kept.
    const auto phrase = [storage](const char* code) {
        return storage != nullptr ? storage->GetPhrase(code, code) : std::string(code);
    };
    Modules::UI::ScreenTypeExt::Open(
        Modules::UI::ScreenType::PopupAlert,
        Modules::UI::AlertContext{phrase("PopupAlert_VideoError_header"), phrase("PopupAlert_VideoError_description")});
}

}  // namespace ORV::Project
