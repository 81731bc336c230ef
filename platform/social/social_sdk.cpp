/*
 * Imitates an SDK by writing calls down as lines of text and finishing initialisations later. Init
 * queues the callback with a number of ticks, and Tick counts them down, sets the initialised flag
 * and runs the callbacks. The knobs are read at two moments: the delay when Init is called,
 * success or failure when the callback falls due.
 */
#include "platform/social/social_sdk.h"

#include <cstdio>

#include "platform/context/client_context.h"
#include "platform/text/knob_assignment.h"

namespace Platform::Social {
namespace {

// Six significant digits, which hides the noise of a float widened to double: 4.99f is written as
// 4.99. Large values turn to exponents: 1234567 gives 1.23457e+06.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

void SocialKnobs::Apply(const std::string& assignment) {
    const auto knob = Text::KnobAssignment::Parse(assignment);
    if (knob.Knob == "init") {
        if (knob.Value == "ok") Init = InitAnswer::Succeeds;
        else if (knob.Value == "fail") Init = InitAnswer::Fails;
        else if (knob.Value == "late") Init = InitAnswer::Late;
        else throw knob.Bad();
    } else if (knob.Knob == "init.late_ticks") {
        // Matters only while the answer is Late; Init ignores it otherwise, and entries already
        // queued keep their count.
        LateTicks = knob.Count(0);
    } else {
        throw knob.Unknown();
    }
}

SocialSdk& SocialSdk::Instance() { return ClientContext::Current().Get<SocialSdk>(); }
SocialSdk* SocialSdk::Existing() { return ClientContext::Current().Find<SocialSdk>(); }

std::string SocialSdk::Text(const Parameters& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters) {
        if (!text.empty()) text += ", ";
        text += key + "=";
        if (const auto* i = std::get_if<std::int32_t>(&value)) text += std::to_string(*i);
        else if (const auto* d = std::get_if<double>(&value)) text += Number(*d);
        else text += std::get<std::string>(value);
    }
    return text;
}

void SocialSdk::Tick() {
    std::vector<std::function<void()>> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // Tested before it is lowered: a count of 0 completes in the next Tick, a count of 2 waits
        // through two and completes in the third.
        if (it->TicksLeft-- > 0) {
            ++it;
            continue;
        }
        due.push_back(std::move(it->Done));
        it = _pending.erase(it);
    }
    // Callbacks run after the walk over the queue, so one that calls Init again can't invalidate
    // the iterator; its new entry waits for a later Tick.
    for (auto& done : due) {
        // Set before the callback, which can then already see the SDK as initialised. On failure
        // the callback still runs, and a flag set by an earlier success stays.
        if (Knobs.Init != SocialKnobs::InitAnswer::Fails) _initialized = true;
        if (done) done();
    }
}

void SocialSdk::ActivateApp() {
    Record("ActivateApp");
    ++_activations;
}

void SocialSdk::Init(const InitParams& params, std::function<void()> onInitComplete) {
    ++_initialisations;
    Record("Init appId=" + params.AppId + " clientToken=" + params.ClientToken.value_or("none") +
           " cookie=" + (params.Cookie ? "1" : "0") + " logging=" + (params.Logging ? "1" : "0") +
           " status=" + (params.Status ? "1" : "0") + " xfbml=" + (params.Xfbml ? "1" : "0") +
           " frictionless=" + (params.FrictionlessRequests ? "1" : "0") +
           " authResponse=" + params.AuthResponse.value_or("none") + " locale=" + params.JavascriptSdkLocale);
    const int ticks = Knobs.Init == SocialKnobs::InitAnswer::Late ? Knobs.LateTicks : 0;
    _pending.push_back({std::move(onInitComplete), ticks});
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Parameters& parameters) {
    Record("LogAppEvent " + name + " value=" + (valueToSum ? Number(*valueToSum) : std::string("none")) + " {" +
           Text(parameters) + "}");
}

void SocialSdk::LogPurchase(float amount, const std::string& currency, const Parameters& parameters) {
    Record("LogPurchase " + Number(amount) + " " + currency + " {" + Text(parameters) + "}");
}

void SocialSdk::SetDataProcessingOptions(const std::vector<std::string>& options) {
    std::string text;
    for (const auto& option : options) text += (text.empty() ? "" : ",") + option;
    Record("SetDataProcessingOptions [" + text + "]");
}

}  // namespace Platform::Social
