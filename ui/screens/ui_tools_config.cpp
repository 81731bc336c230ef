/*
 * Drives the screen-inspection tool: it takes a chosen screen, brings the app to the right phase
 * and opens the screen through the console. A request goes from RunCommandOnBase or
 * RunCommandOnBattle to OpenWindow, either at once or through WhenPhase when the phase has to
 * change first. OpenWindow clears the cached views, runs the command and measures on the next
 * frame. The view lists all start from CurrentWindow, which filters by the screen last asked for.
 * ReadFields fills the designer fields, and OnEnable fills the screen choices from the two
 * installers.
 */
#include "ui/screens/ui_tools_config.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "core/facts/fact_fields.h"
#include "core/facts/fact_kinds.h"
#include "core/seams/console.h"
#include "core/seams/project_app_context.h"
#include "platform/context/client_context.h"
#include "platform/engine/find_objects.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/frame_streams.h"
#include "platform/engine/game_object.h"
#include "platform/engine/profiler.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/reactive/operators.h"
#include "platform/text/composite_format.h"
#include "ui/binding/container_view.h"
#include "ui/binding/scroller_reference.h"
#include "ui/screens/live_view_facts.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/ui_canvas_view.h"
#include "ui/style/safe_editor.h"

namespace Modules::UI {
namespace {

using ORV::Project::AppPhase;

struct ScreenChoices {
    std::vector<ScreenType> Base;
    std::vector<ScreenType> Battle;
};

// Looked up at each call, so the lists belong to whichever client context is current at that
// moment.
ScreenChoices& Choices() { return Platform::ClientContext::Current().Get<ScreenChoices>(); }

// Gives the installer's screens sorted by their text, or an empty list when it is absent or fails
// to load. A screen with two rows appears twice.
std::vector<ScreenType> ScreensOf(Platform::Engine::Resources& resources, std::string_view installerPath) {
    std::vector<ScreenType> screens;
    std::shared_ptr<ScreenInstaller> installer;
    try {
        installer = resources.Load<ScreenInstaller>(installerPath);
    } catch (const std::exception&) {
        // A scene without an installer offers no screens.
    }
    if (!installer) return screens;
    for (const ScreenData& row : installer->Screens) screens.push_back(row.Screen);
    std::stable_sort(screens.begin(), screens.end(),
                     [](ScreenType a, ScreenType b) { return EnumText(a) < EnumText(b); });
    return screens;
}

// A screen is written by its member name (or its number); an unknown name spoils the file.
void ReadScreenField(const nlohmann::json& fields, std::string_view name, ScreenType& target) {
    auto it = fields.find(name);
    if (it == fields.end() || it->is_null()) return;
    // A number is cast as it stands, without checking that a member has that value; the name check
    // below applies to texts.
    if (it->is_number_integer()) {
        target = static_cast<ScreenType>(it->get<std::int32_t>());
        return;
    }
    // Throws by itself when the value is not a string, so true or a list spoils the file just as
    // an unknown name does.
    const auto text = it->get<std::string>();
    auto screen = EnumFromName<ScreenType>(text);
    if (!screen) throw std::runtime_error(std::string(name) + ": no ScreenType named '" + text + "'");
    target = *screen;
}

// Appended: g++ 12 at -O3 takes a literal prefixed to a temporary for an overlapping copy.
std::string OpenCommand(ScreenType type) { return std::string("open ").append(EnumText(type)); }

std::string MegabytesText(float megabytes) { return Platform::Text::Format("{0:F1} MB", {megabytes}); }

// Without an app the phase is Unknown. RunCommandOnBase then does nothing more than remember the
// screen, as WhenPhase returns too, while RunCommandOnBattle still sends the fight command.
AppPhase CurrentPhase(const std::shared_ptr<ORV::Project::AppContext>& app) {
    return app ? app->AppPhase.Value() : AppPhase::Unknown;
}

}  // namespace

UiToolsConfig::UiToolsConfig() = default;
UiToolsConfig::~UiToolsConfig() = default;

std::vector<ScreenType>& UiToolsConfig::BaseScreens() { return Choices().Base; }
std::vector<ScreenType>& UiToolsConfig::BattleScreens() { return Choices().Battle; }

void UiToolsConfig::RaiseEditorCommand(const std::string& command) {
    Modules::Streams::Core::Streams::Raise(::EditorEvent::RunCommand, command);
}

void UiToolsConfig::RunGame() { RaiseEditorCommand("test"); }

void UiToolsConfig::OpenChecklist() {
    // Calling an empty std::function would throw, and nobody has to set this one.
    if (ChecklistClicked) ChecklistClicked();
}

void UiToolsConfig::RunCommand(const std::string& command) {
    // Without an installed console the command is dropped silently.
    if (auto* console = ORV::Project::IConsole::Installed()) console->Run(command);
}

// Opens the screen once, at the first matching phase: Where drops the other phases and First ends
// the subscription after one. With no app it returns before touching a wait already pending.
void UiToolsConfig::WhenPhase(AppPhase phase, ScreenType type) {
    auto app = ORV::Project::ProjectAppContext::Get();
    if (!app) return;
    // A newer request replaces a wait still pending.
    _phaseWait.Dispose();
    _phaseWait = Platform::Reactive::First(Platform::Reactive::Where(app->AppPhase.AsObservable(),
                                                                     [phase](AppPhase p) { return p == phase; }))
                     .Subscribe([this, type](const AppPhase&) { OpenWindow(type); });
}

void UiToolsConfig::RunCommandOnBase(ScreenType type) {
    // Set before any route is taken, because CurrentWindow and the first-opening texts look up by
    // this screen.
    _lastSelectedScreen = type;
    if (EditorOutsidePlay) {
        RaiseEditorCommand(OpenCommand(type));
        return;
    }
    const AppPhase phase = CurrentPhase(ORV::Project::ProjectAppContext::Get());
    if (phase == AppPhase::Base) {
        OpenWindow(type);
        return;
    }
    // Quitting applies to a battle alone; in any other phase, such as during loading, no command
    // is sent and the tool waits for Base.
    if (phase == AppPhase::Battle) RunCommand("quit");
    WhenPhase(AppPhase::Base, type);
}

// Outside play mode this raises just the fight command, so the screen is remembered but not
// opened.
void UiToolsConfig::RunCommandOnBattle(ScreenType type) {
    _lastSelectedScreen = type;
    if (EditorOutsidePlay) {
        RaiseEditorCommand(std::string(TUTORIAL_FIGHT_COMMAND));
        return;
    }
    if (CurrentPhase(ORV::Project::ProjectAppContext::Get()) == AppPhase::Battle) {
        OpenWindow(type);
        return;
    }
    // Reached from every phase except Battle, Unknown included, unlike the base route, which sends
    // its command from Battle alone.
    RunCommand(std::string(TUTORIAL_FIGHT_COMMAND));
    WhenPhase(AppPhase::Battle, type);
}

// Takes the starting memory and time before the command and the end values on the next frame, so
// the cost of that frame counts too. A start at 10.000 s and an end at 10.0406 s give 40.6,
// floored to 40 ms.
void UiToolsConfig::OpenWindow(ScreenType type) {
    const std::string command = OpenCommand(type);
    const float memoryBefore = TotalAllocatedMemory();
    // Dropped before the command, so the next read of the view lists looks at the canvas again
    // instead of showing the previous screen.
    ClearCache();
    _stopwatchStart = Platform::Engine::Time::RealtimeSinceStartup();
    try {
        RunCommand(command);
    } catch (...) {
        // A failing command must not stop the measurement.
    }
    // Cancels a measurement still waiting for its frame: of two openings within one frame, the
    // later one is recorded.
    _nextFrame.Dispose();
    // With no driver no frame will follow, so the command has run but the figures keep their
    // earlier values.
    if (Platform::Engine::FrameDriver::Current() == nullptr) return;
    _nextFrame = Platform::Reactive::First(Platform::Reactive::EveryUpdate())
                     .Subscribe([this, type, memoryBefore](const std::int64_t&) {
                         const double elapsed =
                             Platform::Engine::Time::RealtimeSinceStartup() - _stopwatchStart.value_or(0.0);
                         _windowOpenTime = static_cast<std::int64_t>(std::floor(elapsed * 1000.0));
                         // try_emplace leaves an existing entry alone, which keeps the first
                         // opening of a screen when it is opened again.
                         _firstOpenTimes.try_emplace(type, _windowOpenTime);
                         // Memory can also shrink during the opening: 50 MB before and 48 MB after
                         // count as 0, not as -2.
                         _windowMemory = std::max(0.0F, TotalAllocatedMemory() - memoryBefore);
                         _firstOpenMemories.try_emplace(type, _windowMemory);
                         _stopwatchStart.reset();
                     });
}

std::string UiToolsConfig::Memory() const { return MegabytesText(_windowMemory); }

// Looks up the screen last asked for, so the text changes as soon as another screen is picked,
// while Memory keeps the latest measurement.
std::string UiToolsConfig::FirstOpenMemory() const {
    const auto it = _firstOpenMemories.find(_lastSelectedScreen);
    return it == _firstOpenMemories.end() ? "?" : MegabytesText(it->second);
}

std::string UiToolsConfig::OpenTime() const { return std::to_string(_windowOpenTime) + " ms"; }

std::string UiToolsConfig::FirstOpenTime() const {
    const auto it = _firstOpenTimes.find(_lastSelectedScreen);
    return it == _firstOpenTimes.end() ? "?" : std::to_string(it->second) + " ms";
}

// Searches the first canvas found and caches the result even when it is empty, as with no driver
// or no canvas. A new screen choice alone does not refresh it; ClearCache has to run. Readers skip
// a Ref whose Get gives null.
const std::vector<Platform::Engine::Ref<ReferenceView>>& UiToolsConfig::CurrentWindow() {
    if (_windowsCache) return *_windowsCache;
    std::vector<Platform::Engine::Ref<ReferenceView>> views;
    if (auto* driver = Platform::Engine::FrameDriver::Current()) {
        const auto canvases = Platform::Engine::FindObjectsOfType<UiCanvasView>(driver->Scenes());
        if (!canvases.empty()) {
            const Platform::Engine::Transform& canvas = canvases.front()->GetTransform();
            for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
                auto* view = canvas.GetChild(i).GetGameObject().GetComponent<ReferenceView>();
                if (view != nullptr && view->ScreenType() == _lastSelectedScreen) views.emplace_back(view);
            }
        }
    }
    _windowsCache = std::move(views);
    return *_windowsCache;
}

// Lists one entry per reference view found under a container, each with the container's role, so a
// container with three items gives three entries of the same role.
const std::vector<ContainerReferenceView>& UiToolsConfig::Containers() {
    if (_containers) return *_containers;
    std::vector<ContainerReferenceView> found;
    for (const auto& window : CurrentWindow()) {
        ReferenceView* view = window.Get();
        if (view == nullptr) continue;
        for (const ContainerReference& record : view->Containers) {
            ContainerView* container = record.Container.Get();
            if (container == nullptr) continue;
            for (ReferenceView* item : container->Root().GetGameObject().GetComponentsInChildren<ReferenceView>()) {
                found.push_back({record.Role, Platform::Engine::Ref<ReferenceView>(item)});
            }
        }
    }
    _containers = std::move(found);
    return *_containers;
}

const std::vector<InnerReferenceView>& UiToolsConfig::InnerRefs() {
    if (_innerRefs) return *_innerRefs;
    std::vector<InnerReferenceView> found;
    for (const auto& window : CurrentWindow()) {
        ReferenceView* view = window.Get();
        if (view == nullptr) continue;
        // The inner reference is copied unchecked, so an entry's View may be empty and readers
        // must test it.
        for (const InnerRefReference& record : view->InnerRefs) found.push_back({record.Role, record.InnerRef});
    }
    _innerRefs = std::move(found);
    return *_innerRefs;
}

std::vector<ScrollerItemReferenceView> UiToolsConfig::ScrollerItemRefs() {
    std::vector<ScrollerItemReferenceView> found;
    for (const auto& window : CurrentWindow()) {
        ReferenceView* view = window.Get();
        if (view == nullptr) continue;
        for (const ScrollerReference& record : view->Scrollers) {
            for (const auto& row : record.Data) {
                // Empty row pointers are skipped, so positions in the result need not match the
                // row indexes of a list.
                if (row) found.push_back({row->Role, row->View});
            }
        }
    }
    return found;
}

// Only the lines are fresh: the windows they describe still come from the CurrentWindow cache.
std::vector<std::string> UiToolsConfig::LiveFacts() {
    std::vector<std::string> lines;
    for (const auto& window : CurrentWindow()) {
        ReferenceView* view = window.Get();
        if (view == nullptr) continue;
        for (ReferenceView* each : view->GetGameObject().GetComponentsInChildren<ReferenceView>(true)) {
            lines.push_back(LiveViewFacts(*each));
        }
    }
    return lines;
}

std::shared_ptr<ORV::Data::IStorage> UiToolsConfig::Storage() {
    // A null result is not remembered in effect, so the editor's store is asked for again at the
    // next call.
    if (!_storage) _storage = SafeEditor::GetStorage();
    return _storage;
}

float UiToolsConfig::TotalAllocatedMemory() {
    // Divides bytes by 1024 * 1024, so 52428800 bytes give 50.
    return static_cast<float>(Platform::Engine::Profiler::GetTotalAllocatedMemoryLong()) / 1048576.0F;
}

// A missing store or an empty title list is not cached, so a later call tries again. The returned
// pointer leads into the cache and must not be used after ClearCache.
const std::vector<std::string>* UiToolsConfig::Languages() {
    if (!_languages) {
        auto storage = Storage();
        if (!storage) return nullptr;
        auto titles = storage->LanguageTitles();
        if (titles.empty()) return nullptr;
        _languages = std::move(titles);
    }
    return &*_languages;
}

// Containers and InnerRefs are built from the window list, so all three go together. References
// handed out earlier become invalid. The store, the measurements and the screen choices stay.
void UiToolsConfig::ClearCache() {
    _languages.reset();
    _containers.reset();
    _innerRefs.reset();
    _windowsCache.reset();
}

void UiToolsConfig::RegisterKind() { ORV::Facts::FactKinds::Register<UiToolsConfig>("UiToolsConfig"); }

// The two screens and the language are written as they are read, the image list only once it is
// complete. A throw in an image therefore leaves the old OverlapImages but keeps the fields read
// before it.
void UiToolsConfig::ReadFields(const nlohmann::json& fields) {
    ReadScreenField(fields, "BaseScreen", BaseScreen);
    ReadScreenField(fields, "BattleScreen", BattleScreen);
    ORV::Facts::ReadField(fields, "Language", Language);
    auto images = fields.find("OverlapImages");
    if (images == fields.end() || images->is_null()) return;
    if (!images->is_array()) throw std::runtime_error("OverlapImages: expected a list of {\"Texture\", \"Alpha\"}");
    std::vector<OverlapImageData> read;
    for (const auto& entry : *images) {
        if (!entry.is_object()) throw std::runtime_error("OverlapImages: an image is {\"Texture\", \"Alpha\"}");
        OverlapImageData image;
        ORV::Facts::ReadField(entry, "Alpha", image.Alpha);
        if (auto texture = entry.find("Texture"); texture != entry.end() && !texture->is_null()) {
            if (!texture->is_object()) throw std::runtime_error("OverlapImages: a texture is {\"Name\", \"Width\", \"Height\"}");
            // Filled while still mutable, since OverlapImageData holds a pointer to const. Only
            // the name and size are set here, no pixels.
            auto made = std::make_shared<Platform::UI::Texture>();
            ORV::Facts::ReadField(*texture, "Name", made->Name);
            ORV::Facts::ReadField(*texture, "Width", made->Width);
            ORV::Facts::ReadField(*texture, "Height", made->Height);
            image.Texture = std::move(made);
        }
        read.push_back(std::move(image));
    }
    OverlapImages = std::move(read);
}

// Replaces the shared choices, so the instance enabled last decides them for the whole client
// context. An installer that cannot be loaded empties its list instead of keeping the old one.
void UiToolsConfig::OnEnable(Platform::Engine::Resources& resources) {
    BaseScreens() = ScreensOf(resources, BASE_INSTALLER);
    BattleScreens() = ScreensOf(resources, BATTLE_INSTALLER);
    _stopwatchStart.reset();
    ClearCache();
}

}  // namespace Modules::UI
