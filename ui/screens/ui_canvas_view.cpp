/*
 * Draws a one-line diagnostic label over optional full-screen images. Construct stores the
 * services it is given and fixes the layout from the current screen size; Inject does the same
 * with whatever the container can supply. From then on each OnGUI pass has BuildLine read the
 * services afresh, then draws the images and, after them, the label. The flavour passed to
 * Construct decides whether a pass draws at all.
 */
#include "ui/screens/ui_canvas_view.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/facts/db.h"
#include "core/utils/relay_connection.h"
#include "core/utils/text_utils.h"
#include "core/utils/time_utils.h"
#include "platform/di/di_container.h"
#include "platform/engine/application.h"
#include "platform/engine/screen.h"
#include "platform/relay/relay_client.h"
#include "platform/time/date_time.h"
#include "ui/screens/ui_tools_config.h"
#include "ui/style/safe_area_enhanced.h"
// Last: its enum Platform hides the ::Platform namespace from ORV::Project headers after it.
#include "core/env/build_config.h"

namespace Modules::UI {
namespace {

// To the nearest integer, halves to even, as the engine rounds.
long long RoundToInt(double value) { return static_cast<long long>(std::nearbyint(value)); }

}  // namespace

void UiCanvasView::Construct(std::shared_ptr<ORV::Project::IUserProfile> userInfo,
                             std::shared_ptr<ORV::Project::IBattleContextView> battleContext,
                             std::shared_ptr<ORV::Project::ISessionView> sessionManager,
                             std::shared_ptr<ORV::Project::AppContext> appContext) {
    Construct(std::move(userInfo), std::move(battleContext), std::move(sessionManager), std::move(appContext),
              ORV::Project::BuildConfig::FlavourType);
}

void UiCanvasView::Construct(std::shared_ptr<ORV::Project::IUserProfile> userInfo,
                             std::shared_ptr<ORV::Project::IBattleContextView> battleContext,
                             std::shared_ptr<ORV::Project::ISessionView> sessionManager,
                             std::shared_ptr<ORV::Project::AppContext> appContext, ORV::Project::FlavourType flavour) {
    _userInfo = std::move(userInfo);
    _battleContext = std::move(battleContext);
    _sessionManager = std::move(sessionManager);
    _appContext = std::move(appContext);
    _flavour = flavour;
    // The shared config is kept, not a copy of its list, so OnGUI reads the images as they stand
    // in that pass.
    _tools = ORV::Facts::DB::GetFirst<UiToolsConfig>();

    // Read once: a later change of resolution leaves the rectangle and the font size alone until
    // Construct runs again.
    const int width = Platform::Engine::Screen::Width();
    _screenRect = {0.0F, 0.0F, static_cast<float>(width), static_cast<float>(Platform::Engine::Screen::Height())};
    _style.Alignment = Platform::Engine::TextAnchor::LowerCenter;
    // Three percent of the width, at most 30: 720 gives 21.6, so 22, while 1080 gives 32.4,
    // rounded to 32 and cut to 30.
    _style.FontSize = static_cast<int>(std::min<long long>(30, RoundToInt(width * 3.0 / 100.0)));
    _style.TextColor = Platform::Math::Color(1.0F, 1.0F, 1.0F, 0.8F);
}

void UiCanvasView::Inject(Platform::DI::DiContainer& container) {
    // TryResolve leaves an unbound service null, and BuildLine checks each of them before use.
    Construct(container.TryResolve<ORV::Project::IUserProfile>(), container.TryResolve<ORV::Project::IBattleContextView>(),
              container.TryResolve<ORV::Project::ISessionView>(), container.TryResolve<ORV::Project::AppContext>());
}

// The frame rate is the one part without a leading space of its own, so the line starts with a
// space until that rate is known.
std::string UiCanvasView::BuildLine() const {
    std::string line;
    // A half-filled window shows nothing, so the mean is taken over a full set of samples and the
    // divisor is not zero.
    if (_appContext && _appContext->Fps.IsFull()) {
        const auto& samples = _appContext->Fps.Queue;
        const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
        line += std::to_string(RoundToInt(sum / static_cast<double>(samples.size())));
    }
    if (_sessionManager) {
        line += " ";
        // "es3.example.net" is cut to "es3". Without a host the space above stays, which leaves
        // two spaces before the next part.
        if (auto host = _sessionManager->EventServerHost()) {
            line += ORV::Project::Utils::SubstringBefore(*host, ".").value_or("");
        }
    }
    // Appended one at a time: g++ 12 at -O3 takes a literal prefixed to a temporary for an
    // overlapping copy.
    if (_userInfo) line.append(" u").append(std::to_string(_userInfo->Id().Value()));
    line.append(" v").append(Platform::Engine::Application::Version());
    line.append(" ").append(ORV::Project::Utils::ToShortCyrString(Platform::DateTime::Now()));

    const Platform::Relay::IRelayClient* relay = ORV::Project::GetRelayClient();
    // Team and master round trip sit inside this check, so a battle without a connected relay adds
    // nothing.
    if (relay != nullptr && relay->IsConnected()) {
        const bool master = relay->IsMasterClient();
        line += master ? " M" : " S";
        if (_battleContext) {
            // Two letters cover all teams: whatever is not Blue, Mob included, reads as R.
            if (const auto team = _battleContext->SelfTeam()) line += *team != ORV::Project::Team::Blue ? " R" : " B";
            // The average is in seconds: 0.0424 becomes 42 ms. A result that rounds to 0 is left
            // out, and so is the master's own.
            const long long masterRoundTrip =
                RoundToInt(static_cast<double>(_battleContext->MasterRoundTripTime().Average.Value()) * 1000.0);
            if (masterRoundTrip != 0 && !master) line.append(" m").append(std::to_string(masterRoundTrip));
        }
        line.append(" p").append(std::to_string(relay->RoundTripTime()));
    }
    return line;
}

void UiCanvasView::OnGUI() {
    if (ORV::Project::BuildConfig::IsStoreBuild(_flavour)) return;
    const std::string line = BuildLine();
    if (_tools) {
        for (const OverlapImageData& image : _tools->OverlapImages) {
            // An entry without a texture is skipped. The white tint keeps the image's colours, and
            // its alpha sets the opacity.
            if (!image.Texture) continue;
            Platform::Engine::Gui::DrawTexture(_screenRect, image.Texture, Platform::Engine::ScaleMode::StretchToFill,
                                               true, Platform::Math::Color(1.0F, 1.0F, 1.0F, image.Alpha));
        }
    }
    // Drawn last to lie over the images. The safe area is asked for in each pass, unlike the
    // stored screen rectangle.
    Platform::Engine::Gui::Label(SafeAreaEnhanced::GetSafeArea(), line, _style);
}

}  // namespace Modules::UI
