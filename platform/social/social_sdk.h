#pragma once
// Our stand-in for the social network's SDK: whether it is initialised, app activation,
// initialisation with its parameters and a completion callback, app events, purchases and data
// processing options. It answers as the knobs say and keeps every call the game made, in order,
// in Recording(). An initialisation completes in Tick, on the main thread, as the real SDK
// calls back. One per client (ClientContext slot).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Social {

using ParameterValue = std::variant<std::int32_t, double, std::string>;
// In the order given.
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

struct InitParams {
    std::string AppId;
    std::optional<std::string> ClientToken;
    bool Cookie = true;
    bool Logging = true;
    bool Status = true;
    bool Xfbml = false;
    bool FrictionlessRequests = true;
    std::optional<std::string> AuthResponse;
    std::string JavascriptSdkLocale = "en_US";
};

// What a test (or, outside store builds, "--sdk=social.KNOB=VALUE") makes the SDK answer.
struct SocialKnobs {
    enum class InitAnswer { Succeeds, Fails, Late };
    InitAnswer Init = InitAnswer::Succeeds;
    // Ticks before a late initialisation completes; the others complete at the next tick.
    int LateTicks = 30;

    // "init=ok|fail|late", "init.late_ticks=N". Throws std::invalid_argument naming what it
    // can't read.
    void Apply(const std::string& assignment);
};

class SocialSdk {
public:
    static SocialSdk& Instance();
    static SocialSdk* Existing();

    SocialKnobs Knobs;
    const std::vector<std::string>& Recording() const { return _recording; }
    void ClearRecording() { _recording.clear(); }
    // How many times the game recorded an app activation.
    int Activations() const { return _activations; }
    int Initialisations() const { return _initialisations; }

    // Completes the initialisations that are due.
    void Tick();

    bool IsInitialized() const { return _initialized; }
    void ActivateApp();
    void Init(const InitParams& params, std::function<void()> onInitComplete);
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Parameters& parameters);
    void LogPurchase(float amount, const std::string& currency, const Parameters& parameters);
    void SetDataProcessingOptions(const std::vector<std::string>& options);

    // "name=value" pairs joined with ", " (for the recording and the log).
    static std::string Text(const Parameters& parameters);

private:
    void Record(std::string line) { _recording.push_back(std::move(line)); }

    struct Pending {
        std::function<void()> Done;
        int TicksLeft = 0;
    };
    std::vector<std::string> _recording;
    std::vector<Pending> _pending;
    bool _initialized = false;
    int _activations = 0;
    int _initialisations = 0;
};

}  // namespace Platform::Social
