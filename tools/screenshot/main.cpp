// The screenshot tool: draws UI templates into PNG pictures, to look at a screen as a player
// would see it (or, with --overlay, with every rectangle outlined and named).
//
//   screenshot --template ui/windows/bank --out bank.png [--size 1080x1920] [--safe-area X,Y,W,H]
//              [--frames N] [--overlay] [--assets DIR]
//   screenshot --all --out DIR ...            every template under ui/windows, DIR/<name>.png
//   screenshot --scene base --screen Bank --out bank.png ...
//                                             the windows of one screen of a scene's screen list
//
// The template is copied under a canvas of 1080 reference pixels across (its height follows
// the screen's shape), frames run so that states and tweens move, the layout is settled, and
// the canvas is drawn at the screen's size. Exit code 1 when a template fails, 2 on a wrong
// command line.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/facts/fact_kinds.h"
#include "platform/animation/animation_assets.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/screen.h"
#include "platform/render/canvas_renderer.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_loader.h"
#include "core/events/enum_names.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/ui_framework.h"

namespace {

// The parsed command line. A valid one has exactly one source: Template, All, or Scene together
// with Screen. ParseArguments enforces this, and main relies on it when it chooses what to draw.
struct Options {
    std::string Template;
    bool All = false;
    // A scene's screen list (ui/scenes/<Scene>_screens) and the screen type to open from it.
    std::string Scene;
    std::string Screen;
    std::filesystem::path Out;
    int Width = 1080;
    int Height = 1920;
    std::optional<Platform::Math::Rect> SafeArea;
    int Frames = 3;
    bool Overlay = false;
    std::filesystem::path Assets = CB_ASSETS_DIR;
};

void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: screenshot (--template PATH | --all | --scene NAME --screen TYPE) --out FILE|DIR [options]\n"
                 "  --template PATH     a template's resource path under the assets, e.g. ui/windows/bank\n"
                 "  --all               every template under ui/windows; --out names a folder\n"
                 "  --scene NAME        a scene's screen list, ui/scenes/NAME_screens (base, battle, loader)\n"
                 "  --screen TYPE       the screen type to open from it, e.g. Bank: its windows in list order\n"
                 "  --out FILE|DIR      the PNG to write (or the folder, with --all)\n"
                 "  --size WxH          the screen in pixels (default 1080x1920; each side 1..16384)\n"
                 "  --safe-area X,Y,W,H the safe area in screen pixels, origin bottom left (default the screen)\n"
                 "  --frames N          frames to run before drawing, 0..10000 (default 3)\n"
                 "  --overlay           outline every rectangle with its name\n"
                 "  --assets DIR        the assets folder (default %s)\n"
                 "  --help              this text\n",
                 CB_ASSETS_DIR);
}

bool ParseInt(const std::string& text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so *end must be the terminator: "12px"
    // fails at 'p'. Empty text needs its own test, as there end already points at the terminator.
    // The limit of a million makes the cast to int exact, catches strtol's overflow results and
    // keeps the safe-area numbers exact as floats.
    if (text.empty() || *end != '\0' || parsed < -1000000 || parsed > 1000000) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Reads left to right, so a repeated option keeps its last value. The first bad option returns
// false, with options partly filled in, and main then prints the usage and exits with 2.
bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option. Whatever
        // follows is taken, even text that starts with "--".
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help") {
            Usage(stdout);
            std::exit(0);
        } else if (arg == "--template") {
            if (!value(options.Template)) return false;
        } else if (arg == "--scene") {
            if (!value(options.Scene)) return false;
        } else if (arg == "--screen") {
            if (!value(options.Screen)) return false;
        } else if (arg == "--all") {
            options.All = true;
        } else if (arg == "--out") {
            if (!value(text)) return false;
            options.Out = text;
        } else if (arg == "--assets") {
            if (!value(text)) return false;
            options.Assets = text;
        } else if (arg == "--overlay") {
            options.Overlay = true;
        } else if (arg == "--frames") {
            if (!value(text) || !ParseInt(text, options.Frames) || options.Frames < 0 || options.Frames > 10000) return false;
        } else if (arg == "--size") {
            if (!value(text)) return false;
            const std::size_t x = text.find('x');
            // For "1080x1920" the parts are 1080 and 1920. A second x stays in the right part, so
            // "1080x1920x2" fails in ParseInt.
            if (x == std::string::npos || !ParseInt(text.substr(0, x), options.Width) || !ParseInt(text.substr(x + 1), options.Height)) {
                return false;
            }
            if (options.Width < 1 || options.Height < 1 || options.Width > Platform::Render::Picture::MaxSide ||
                options.Height > Platform::Render::Picture::MaxSide) {
                std::fprintf(stderr, "screenshot: --size %s: each side is 1..%d pixels\n", text.c_str(), Platform::Render::Picture::MaxSide);
                return false;
            }
        } else if (arg == "--safe-area") {
            if (!value(text)) return false;
            int parts[4];
            std::size_t start = 0;
            for (int k = 0; k < 4; ++k) {
                // Three parts end at a comma and the fourth at the end of the text. In
                // "0,100,1080,1720" start takes the values 0, 2, 6 and 11; a fifth number would
                // stay inside the fourth part and fail in ParseInt.
                const std::size_t comma = k < 3 ? text.find(',', start) : text.size();
                if (comma == std::string::npos || !ParseInt(text.substr(start, comma - start), parts[k])) return false;
                start = comma + 1;
            }
            options.SafeArea = Platform::Math::Rect(static_cast<float>(parts[0]), static_cast<float>(parts[1]),
                                                    static_cast<float>(parts[2]), static_cast<float>(parts[3]));
        } else {
            std::fprintf(stderr, "screenshot: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    // --scene and --screen come as a pair, so one without the other is refused; after that Scene
    // alone can stand for both in the count.
    if (options.Scene.empty() != options.Screen.empty()) return false;
    const int sources = (options.All ? 1 : 0) + (options.Template.empty() ? 0 : 1) + (options.Scene.empty() ? 0 : 1);
    return sources == 1 && !options.Out.empty();
}

// Holds one engine setup for all pictures of a run: loaders, text, clock, frame driver and
// renderer are built once, and Shoot and ShootScreen hand their objects to Draw, which puts copies
// on a new canvas each time. The screen's size, its safe area and the text measurer are set
// through static calls, not kept per Studio.
class Studio {
public:
    explicit Studio(const Options& options) : _options(options) {
        Modules::UI::InstallUiFramework(_kinds);
        _resources.SetRoot(options.Assets);
        ORV::Facts::FactKinds::InstallLoaders(_resources);
        Platform::Animation::RegisterAnimationLoaders(_resources);
        Platform::UI::RegisterTemplateLoader(_resources, _kinds);
        // The measurer gets the same text engine as the renderer, so the layout measures text with
        // what later draws it.
        Platform::UI::TextMeasurer::Install(std::make_shared<Platform::Render::PangoTextMeasurer>(_text));
        Platform::Engine::Screen::SetResolution(options.Width, options.Height);
        Platform::Engine::Screen::SetSafeArea(options.SafeArea);
    }

    // Throws what the template loader throws.
    void Shoot(const std::string& path, const std::filesystem::path& out) {
        // The loaded original is owned here and lives until Draw returns; Draw takes plain
        // pointers and copies from them.
        auto original = Platform::UI::LoadTemplate(_options.Assets / (path + ".json"), _resources, _kinds);
        Draw({original.get()}, path, out);
    }

    // The screen's windows, as its row of the scene's list names them, one over the other.
    void ShootScreen(const std::string& scene, const std::string& screen, const std::filesystem::path& out) {
        const std::string asset = "ui/scenes/" + scene + "_screens";
        auto list = _resources.Load<Modules::UI::ScreenInstaller>(asset);
        if (!list) throw std::runtime_error("no screen list " + asset);
        // Compares the row's enum name with the typed text exactly, case included, so "Bank" is
        // found and "bank" is not.
        const auto row = std::find_if(list->Screens.begin(), list->Screens.end(),
                                      [&](const Modules::UI::ScreenData& d) { return EnumText(d.Screen) == screen; });
        if (row == list->Screens.end()) throw std::runtime_error("no screen " + screen + " in " + asset);
        std::vector<const Platform::Engine::GameObject*> windows;
        for (const auto& element : row->Elements) {
            const Modules::UI::Window* window = element.Get();
            if (window == nullptr) throw std::runtime_error("screen " + screen + " of " + asset + " has an element without a window");
            // Borrowed pointers into the loaded list, which the local variable list keeps alive
            // until Draw is done.
            windows.push_back(&window->GetGameObject());
        }
        Draw(windows, asset + " " + screen, out);
    }

private:
    // Builds a canvas for this one picture, fills it with copies, runs the frames, settles the
    // layout, draws, and removes the canvas. The originals are const and only copied from.
    void Draw(const std::vector<const Platform::Engine::GameObject*>& originals, const std::string& what,
              const std::filesystem::path& out) {
        auto& canvasObject = Platform::Engine::GameObject::Create("Canvas");
        auto& canvas = canvasObject.AddComponent<Platform::UI::RectTransform>();
        canvasObject.AddComponent<Platform::UI::Canvas>();
        // Reference pixels: 1080 across, the height following the screen's shape.
        const float referenceHeight = 1080.0f * static_cast<float>(_options.Height) / static_cast<float>(_options.Width);
        canvas.SetSizeDelta({1080.0f, referenceHeight});
        for (const auto* original : originals) Platform::Engine::Instantiate(*original, &canvas);
        for (int i = 0; i < _options.Frames; ++i) {
            // Time comes from the manual clock, 1/60 s a frame, so the animation time does not
            // depend on how fast the machine runs. The default of 3 frames is 0.05 s of it; with 0
            // the copies get the layout pass alone before they are drawn.
            _clock.Advance(1.0 / 60.0);
            _driver.RunFrame();
        }
        // Done after the frames, because they may move or resize things, and before the draw,
        // which needs the final rectangles.
        Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(canvas);
        Platform::Render::CanvasRenderOptions drawing;
        drawing.Overlay = _options.Overlay;
        const Platform::Render::Picture picture = _renderer.Draw(canvas, _options.Width, _options.Height, drawing);
        picture.WritePng(out);
        // Removed at once rather than left for later: with --all the same driver runs on for the
        // next template, and this canvas must not take part in its frames.
        Platform::Engine::DestroyImmediate(&canvasObject);
        std::printf("screenshot: %s -> %s (%d x %d)\n", what.c_str(), out.string().c_str(), picture.Width(), picture.Height());
    }

    const Options& _options;
    // Members are built in the order they are declared: the driver takes the clock and the
    // renderer the text engine, so each has to follow what it is given.
    Platform::ManualClock _clock;
    Platform::Engine::FrameDriver _driver{_clock};
    Platform::Engine::Resources _resources;
    Platform::UI::TemplateComponents _kinds;
    std::shared_ptr<Platform::Render::TextEngine> _text = std::make_shared<Platform::Render::TextEngine>();
    Platform::Render::CanvasRenderer _renderer{_text};
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        Usage(stderr);
        return 2;
    }
    std::vector<std::string> paths;
    if (options.All) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(options.Assets / "ui/windows", error)) {
            // Resource paths carry no extension: bank.json becomes ui/windows/bank, and Shoot adds
            // .json again.
            if (entry.path().extension() == ".json") paths.push_back("ui/windows/" + entry.path().stem().string());
        }
        // A directory is listed in no fixed order; sorting makes runs draw and print in the same
        // one.
        std::sort(paths.begin(), paths.end());
        std::filesystem::create_directories(options.Out, error);
    } else if (options.Scene.empty()) {
        paths.push_back(options.Template);
    }
    Studio studio(options);
    if (!options.Scene.empty()) {
        try {
            studio.ShootScreen(options.Scene, options.Screen, options.Out);
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "screenshot: %s %s: %s\n", options.Scene.c_str(), options.Screen.c_str(), e.what());
            return 1;
        }
    }
    int failures = 0;
    for (const std::string& path : paths) {
        // With --all, ui/windows/bank goes to bank.png in the --out folder; for a single template
        // --out is the file itself.
        const std::filesystem::path out =
            options.All ? options.Out / (std::filesystem::path(path).filename().string() + ".png") : options.Out;
        // Caught per template, so one that throws is reported and counted while the rest are still
        // drawn.
        try {
            studio.Shoot(path, out);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "screenshot: %s: %s\n", path.c_str(), e.what());
            ++failures;
        }
    }
    std::printf("screenshot: %zu pictures, %d failed\n", paths.size() - static_cast<std::size_t>(failures), failures);
    return failures == 0 ? 0 : 1;
}
