#pragma once
// The state and commands of the screen-inspection tool, a designer asset of the facts
// database: pick a screen of the base or the battle scene, open it through the in-game console
// (leaving or entering a battle first as the app phase needs), measure how long the opening
// took and how much memory it took, list the reference views of the open screen, and hold the
// design images that the developer overlay draws over the canvas. The editor windows that show
// it are not part of the client. Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content/storage.h"
#include "core/env/app_phase.h"
#include "core/facts/fact.h"
#include "platform/engine/ref.h"
#include "platform/engine/resources.h"
#include "platform/reactive/disposable.h"
#include "platform/ui/texture.h"
#include "ui/binding/container_role.h"
#include "ui/binding/inner_ref_role.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/screen_type.h"
#include "ui/binding/scroller_item_role.h"

namespace Modules::UI {

struct OverlapImageData {
    std::shared_ptr<const Platform::UI::Texture> Texture;
    float Alpha = 1.0F;
};

struct ContainerReferenceView {
    ContainerRole Container = ContainerRole::Unknown;
    Platform::Engine::Ref<ReferenceView> View;
};

struct InnerReferenceView {
    InnerRefRole Role = InnerRefRole::Unknown;
    Platform::Engine::Ref<ReferenceView> View;
};

struct ScrollerItemReferenceView {
    ScrollerItemRole Role = ScrollerItemRole::Unknown;
    Platform::Engine::Ref<ReferenceView> View;
};

class UiToolsConfig final : public ORV::Facts::Fact {
public:
    static constexpr std::string_view BASE_INSTALLER = "BaseScreenInstaller";
    static constexpr std::string_view BATTLE_INSTALLER = "BattleScreenInstaller";
    static constexpr std::string_view TUTORIAL_FIGHT_COMMAND = "run_tutorial_fight_by_name 01_first_fight";

    UiToolsConfig();
    ~UiToolsConfig() override;

    // Registers the kind "UiToolsConfig" with the facts loaders.
    static void RegisterKind();
    // The designer fields: BaseScreen, BattleScreen, OverlapImages, Language.
    void ReadFields(const nlohmann::json& fields) override;

    ScreenType BaseScreen = ScreenType::Undefined;
    ScreenType BattleScreen = ScreenType::Undefined;
    std::vector<OverlapImageData> OverlapImages;
    std::string Language;
    // For the editor window; raised by OpenChecklist when set.
    std::function<void()> ChecklistClicked;
    // The editor with the game stopped: commands go to the editor's runner instead.
    bool EditorOutsidePlay = false;

    // The screen choices, shared by every instance of the client; filled by OnEnable.
    static std::vector<ScreenType>& BaseScreens();
    static std::vector<ScreenType>& BattleScreens();

    // Raises EditorEvent.RunCommand with "test".
    void RunGame();
    void OpenChecklist();
    void OpenBaseScreen() { RunCommandOnBase(BaseScreen); }
    void OpenBattleScreen() { RunCommandOnBattle(BattleScreen); }
    // Opens the screen in the base scene, leaving a battle first.
    void RunCommandOnBase(ScreenType type);
    // Opens the screen in a battle, starting the tutorial fight first when not in one.
    void RunCommandOnBattle(ScreenType type);
    // Runs "open <screen>" in the console and, on the next frame, records how long it took and
    // how much memory it took (first openings per screen kept apart).
    void OpenWindow(ScreenType type);

    // "12.3 MB", "40 ms"; the first-opening texts give "?" for a screen never opened here.
    std::string Memory() const;
    std::string FirstOpenMemory() const;
    std::string OpenTime() const;
    std::string FirstOpenTime() const;
    ScreenType LastSelectedScreen() const { return _lastSelectedScreen; }

    // The reference views of the open screen: the direct children of the overlay's canvas that
    // belong to the screen last asked for, in child order. Cached until ClearCache.
    const std::vector<Platform::Engine::Ref<ReferenceView>>& CurrentWindow();
    const std::vector<ContainerReferenceView>& Containers();
    const std::vector<InnerReferenceView>& InnerRefs();
    // Every data row of the open screen's lists with its item role, built anew at every read.
    std::vector<ScrollerItemReferenceView> ScrollerItemRefs();
    // What the open screen shows now: a line per reference view at or under CurrentWindow,
    // hidden ones included (visibility, alpha, visual state, containers, lists, toggles and
    // sliders); built anew at every read.
    std::vector<std::string> LiveFacts();

    // The own store, else the one the design tool handed over (then kept).
    std::shared_ptr<ORV::Data::IStorage> Storage();
    // Megabytes the allocator has handed out.
    static float TotalAllocatedMemory();
    // Titles of the store's languages in table order, cached; nullptr while there are none.
    const std::vector<std::string>* Languages();
    void ClearCache();

    // The asset's lifecycle: loaded, then enabled with the resources that hold the installers.
    void OnLoaded() { ClearCache(); }
    void OnEnable(Platform::Engine::Resources& resources = Platform::Engine::Resources::Default());

private:
    void RunCommand(const std::string& command);
    void WhenPhase(ORV::Project::AppPhase phase, ScreenType type);
    void RaiseEditorCommand(const std::string& command);

    std::shared_ptr<ORV::Data::IStorage> _storage;
    std::optional<std::vector<std::string>> _languages;
    std::optional<std::vector<ContainerReferenceView>> _containers;
    std::optional<std::vector<InnerReferenceView>> _innerRefs;
    std::optional<std::vector<Platform::Engine::Ref<ReferenceView>>> _windowsCache;
    ScreenType _lastSelectedScreen = ScreenType::Undefined;
    // Real seconds since start-up when the running opening began; none when stopped.
    std::optional<double> _stopwatchStart;
    float _windowMemory = 0.0F;
    std::int64_t _windowOpenTime = 0;
    std::map<ScreenType, std::int64_t> _firstOpenTimes;
    std::map<ScreenType, float> _firstOpenMemories;
    Platform::Reactive::Disposable _phaseWait;
    Platform::Reactive::Disposable _nextFrame;
};

}  // namespace Modules::UI
