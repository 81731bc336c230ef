#pragma once
// The video error notice, one function for the shell and the screens: for an error or an
// unavailable video it opens PopupAlert with the phrases "PopupAlert_VideoError_header" and
// "PopupAlert_VideoError_description" (looked up in the store; the codes themselves without one);
// nothing for the other outcomes.

#include "core/seams/video_ad_result.h"

namespace ORV::Data {
class IStorage;
}

namespace ORV::Project {

void ShowVideoErrorNotificationIfNeeded(VideoAdResult result, Data::IStorage* storage);

}  // namespace ORV::Project
