#include "platform/social/social_sdk.h"

#include <cstdio>
#include <stdexcept>

#include "platform/context/client_context.h"

namespace Platform::Social {
namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

void SocialKnobs::Apply(const std::string& assignment) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) throw std::invalid_argument("not KNOB=VALUE: " + assignment);
    const std::string knob = assignment.substr(0, equals), value = assignment.substr(equals + 1);
    const auto bad = [&] { return std::invalid_argument(knob + " can't be " + value); };
    if (knob == "init") {
        if (value == "ok") Init = InitAnswer::Succeeds;
        else if (value == "fail") Init = InitAnswer::Fails;
        else if (value == "late") Init = InitAnswer::Late;
        else throw bad();
    } else if (knob == "init.late_ticks") {
        try {
            std::size_t used = 0;
            LateTicks = std::stoi(value, &used);
            if (used != value.size() || LateTicks < 0) throw bad();
        } catch (const std::logic_error&) {
            throw bad();
        }
    } else {
        throw std::invalid_argument("no knob " + knob);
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
        if (it->TicksLeft-- > 0) {
            ++it;
            continue;
        }
        due.push_back(std::move(it->Done));
        it = _pending.erase(it);
    }
    for (auto& done : due) {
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
