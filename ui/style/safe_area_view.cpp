/*
 * Fits a UI panel to the safe area and shows the model and area as text. Awake does the first fit,
 * and LateUpdate repeats it once the panel's size differs from the remembered one. Both go through
 * UpdateView, which fetches the data, writes it to the log and label, and passes the area to
 * ApplySafeArea to become anchors. The panel is looked up only in Awake, so no anchors are set
 * before that.
 */
#include "ui/style/safe_area_view.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/log/log.h"
#include "platform/text/composite_format.h"
#include "ui/style/safe_area_enhanced.h"

namespace Modules::UI {
namespace {

std::string RectText(const Platform::Math::Rect& r) {
    return Platform::Text::Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})",
                                  {r.X, r.Y, r.Width, r.Height});
}

std::string SizeText(Platform::Math::Vector2 size) {
    return Platform::Text::Format("({0:F2}, {1:F2})", {size.X, size.Y});
}

}  // namespace

void SafeAreaView::Awake() {
    // The cast gives null when the transform is not a UI rectangle. The text is then still logged,
    // but no anchors are set and LateUpdate returns early.
    _panel = Platform::Engine::Ref<Platform::UI::RectTransform>(
        dynamic_cast<Platform::UI::RectTransform*>(&GetTransform()));
    UpdateView();
    // Taken after the fit, so the fit itself is no size change.
    if (const auto* panel = _panel.Get()) _size = panel->GetRect().Size();
}

void SafeAreaView::LateUpdate() {
    const auto* panel = _panel.Get();
    if (panel == nullptr) return;
    const Platform::Math::Vector2 size = panel->GetRect().Size();
    if (_size && *_size == size) return;
    std::string line = "SafeAreaView. ";
    line.append(GetGameObject().Name()).append(" resized from ");
    line.append(_size ? SizeText(*_size) : std::string("nothing")).append(" to ").append(SizeText(size));
    Platform::Log::Info(line);
    UpdateView();
    // Read again because the new anchors may have resized the panel; keeping the size from before
    // the fit would make the next frame see another change.
    _size = panel->GetRect().Size();
}

void SafeAreaView::UpdateView() {
    const auto model = SafeAreaEnhanced::GetAndroidModel();
    const Platform::Math::Rect area = SafeAreaEnhanced::GetSafeArea();
    const std::string text = Platform::Text::Format("Model: {0}\nSafe area: {1}",
                                                    {SafeAreaEnhanced::ModelName(model), RectText(area)});
    Platform::Log::Info(std::string("SafeAreaView. ").append(text));
    if (auto* label = _label.Get()) label->SetText(text);
    ApplySafeArea(area);
}

void SafeAreaView::ApplySafeArea(Platform::Math::Rect area) {
    auto* panel = _panel.Get();
    if (panel == nullptr) return;
    const auto w = static_cast<float>(Platform::Engine::Screen::Width());
    const auto h = static_cast<float>(Platform::Engine::Screen::Height());
    if (!(w > 0.0F) || !(h > 0.0F)) return;
    // On a 1000 x 2000 screen the area (0, 100, 1000, 1800) gives min (0, 0.05) and max (1, 0.95).
    const Platform::Math::Vector2 min{area.X / w, area.Y / h};
    const Platform::Math::Vector2 max{(area.X + area.Width) / w, (area.Y + area.Height) / h};
    if (min.X < 0.0F || min.Y < 0.0F || max.X < 0.0F || max.Y < 0.0F) return;
    panel->SetAnchorMin(min);
    panel->SetAnchorMax(max);
}

}  // namespace Modules::UI
