/*
 * Answers the game's SDK calls from knobs and writes each of those calls as one line into the
 * recording. Requests with a later answer only leave something behind: a counter for agreements, a
 * list of tracking completions, one open id listener and one server data listener. Tick then hands
 * out the answers in that order, taking each out of its member before calling it, so a callback
 * can make a new request. The Raise methods and Tick add no lines of their own. Both delegates are
 * raw pointers and may be null.
 */
#include "platform/publisher/publisher_sdk.h"

#include <stdexcept>
#include <utility>

#include "platform/context/client_context.h"

namespace Platform::Publisher {
namespace {

const char* Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

void PublisherKnobs::Apply(const std::string& assignment) {
    const auto equals = assignment.find('=');
    // Splits at the first '=', so "open_id.value=a=b" gives the value "a=b". An empty knob name is
    // refused here; an empty value is left to the branches below.
    if (equals == std::string::npos || equals == 0) throw std::invalid_argument("not KNOB=VALUE: " + assignment);
    const std::string knob = assignment.substr(0, equals), value = assignment.substr(equals + 1);
    // Builds the exception without throwing it, so each branch can write "throw bad()" with the
    // same wording.
    const auto bad = [&] { return std::invalid_argument(knob + " can't be " + value); };
    if (knob == "consent") {
        if (value == "accepted") Consent = ConsentAnswer::Accepted;
        else if (value == "no_ads") Consent = ConsentAnswer::AcceptedWithoutAdvertising;
        else if (value == "error_then_accepted") Consent = ConsentAnswer::ErrorThenAccepted;
        else throw bad();
    } else if (knob == "tracking") {
        if (value != "0" && value != "1") throw bad();
        TrackingDialog = value == "1";
    } else if (knob == "open_id") {
        if (value == "given") OpenId = OpenIdAnswer::Given;
        else if (value == "late") OpenId = OpenIdAnswer::Late;
        else if (value == "never") OpenId = OpenIdAnswer::Never;
        else if (value == "throw") OpenId = OpenIdAnswer::Throws;
        else throw bad();
    } else if (knob == "open_id.value") {
        if (value.empty()) throw bad();
        OpenIdValue = value;
    } else if (knob == "open_id.late_frames") {
        try {
            std::size_t used = 0;
            OpenIdLateFrames = std::stoi(value, &used);
            // stoi stops at the first character it can't use: for "12x" it returns 12 with used =
            // 1 + 1 = 2, less than the size of 3, so the value is refused.
            if (used != value.size() || OpenIdLateFrames < 0) throw bad();
        } catch (const std::logic_error&) {
            // stoi's invalid_argument and out_of_range both derive from logic_error, as does the
            // exception thrown just above, so each of them leaves with the same message.
            throw bad();
        }
    } else if (knob == "users") {
        if (value == "normal") Users = UsersAnswer::Normal;
        else if (value == "missing") Users = UsersAnswer::Missing;
        else if (value == "throw") Users = UsersAnswer::Throws;
        else throw bad();
    } else {
        throw std::invalid_argument("no knob " + knob);
    }
}

PublisherSdk& PublisherSdk::Instance() { return ClientContext::Current().Get<PublisherSdk>(); }
PublisherSdk* PublisherSdk::Existing() { return ClientContext::Current().Find<PublisherSdk>(); }

void PublisherSdk::Tick() {
    // Answers given now may ask again (a consent error shows the agreement once more): those
    // wait for the next tick.
    const int agreements = std::exchange(_pendingAgreements, 0);
    for (int i = 0; i < agreements; ++i) {
        // An agreement shown while no delegate is set is used up without an answer, not kept for a
        // later delegate.
        if (_delegate == nullptr) continue;
        // The error is given once in the SDK's life. With this knob the first agreement gets
        // OnGdprError, and the next one, even in the same tick, gets acceptance with advertising.
        if (Knobs.Consent == PublisherKnobs::ConsentAnswer::ErrorThenAccepted && !_consentErrorGiven) {
            _consentErrorGiven = true;
            _delegate->OnGdprError();
        } else {
            _delegate->OnUserHasAcceptedGdpr(Knobs.Consent != PublisherKnobs::ConsentAnswer::AcceptedWithoutAdvertising);
        }
    }
    // Swapped out whole, so a completion that shows the dialog again adds to a fresh list and
    // waits for the next tick, and the vector being walked isn't changed.
    auto tracking = std::exchange(_trackingDone, {});
    for (auto& done : tracking) {
        if (done) done();
    }
    if (_openIdListener) {
        // With 2 frames left, two ticks only count down and the third delivers. With 0 the next
        // tick delivers.
        if (_openIdFramesLeft > 0) {
            --_openIdFramesLeft;
        } else {
            // Cleared before the call: a listener that asks again sets a new one, which must not
            // be wiped afterwards.
            auto listener = std::exchange(_openIdListener, nullptr);
            // The value is read now, so a knob changed after the request still takes effect.
            listener(Knobs.OpenIdValue);
        }
    }
    // Called once, on the first tick after Initialize. It comes last, after any consent, tracking
    // or open id answers of that tick.
    if (_serverDataListener) std::exchange(_serverDataListener, nullptr)();
}

void PublisherSdk::Initialize(const InitParams& params, const ExternalParams& external,
                              std::function<void()> serverDataListener) {
    // Only some of the parameters are written down. The secret and the attribution keys are left
    // out of the recording.
    Record("Initialize appId=" + params.AppId + " debug=" + Flag(params.DebugMode) + " testDevice=" +
           Flag(params.TestDevice) + " billing=" + params.AndroidBillingType + " localPush=" + Flag(params.AndroidLocalPush) +
           " tracker=" + external.TrackerKey + " forwardMetrics=" + Flag(external.TrackerForwardMetrics) +
           " attribution=" + Flag(external.Attribution) + " attributionDebug=" + Flag(external.AttributionDebug));
    _serverDataListener = std::move(serverDataListener);
}

void PublisherSdk::SetSupportThemeFollowsDevice() { Record("SetSupportThemeFollowsDevice"); }
void PublisherSdk::CheckIntegration() { Record("CheckIntegration"); }

void PublisherSdk::SetConsentDelegate(IConsentDelegate* delegate) {
    Record("SetConsentDelegate");
    _delegate = delegate;
}

void PublisherSdk::SetAgeGateParams(bool allowUnderAged, const std::string& customEmailPage) {
    Record(std::string("SetAgeGateParams underAged=") + Flag(allowUnderAged) + " page=" + customEmailPage);
}

void PublisherSdk::EnableAutoAgeGate(const std::string& appId, const std::string&) {
    // The secret is not kept: the recording may be printed.
    Record("EnableAutoAgeGate appId=" + appId);
}

void PublisherSdk::ShowDefaultAgreement(const std::string& appId) {
    Record("ShowDefaultAgreement appId=" + appId);
    // A counter, not a flag: two agreements shown before a tick get two answers.
    ++_pendingAgreements;
}

bool PublisherSdk::ShouldShowTrackingDialog() {
    Record(std::string("ShouldShowTrackingDialog ") + Flag(Knobs.TrackingDialog));
    return Knobs.TrackingDialog;
}

void PublisherSdk::ShowTrackingDialog(std::function<void()> completion) {
    Record("ShowTrackingDialog");
    // An empty completion is accepted here, and Tick skips it.
    _trackingDone.push_back(std::move(completion));
}

void PublisherSdk::RequestOpenId(std::function<void(const std::string&)> listener) {
    Record("RequestOpenId");
    // Recorded before the knob is looked at, so a request that throws or is never answered still
    // shows in the recording. Both of those leave an earlier waiting listener in place.
    switch (Knobs.OpenId) {
        case PublisherKnobs::OpenIdAnswer::Throws: throw std::runtime_error("publisher SDK: the device facade failed");
        case PublisherKnobs::OpenIdAnswer::Never: return;
        case PublisherKnobs::OpenIdAnswer::Late: _openIdFramesLeft = Knobs.OpenIdLateFrames; break;
        case PublisherKnobs::OpenIdAnswer::Given: _openIdFramesLeft = 0; break;
    }
    // There is one slot for a listener: a second request before delivery replaces the first, whose
    // listener is then never called, and restarts the countdown.
    _openIdListener = std::move(listener);
}

std::optional<SdkUser> PublisherSdk::CurrentUser() {
    Record("CurrentUser");
    if (Knobs.Users == PublisherKnobs::UsersAnswer::Throws) throw std::runtime_error("publisher SDK: no users facade");
    if (Knobs.Users == PublisherKnobs::UsersAnswer::Missing) return std::nullopt;
    // Also empty in the normal case until SetUserId has been called, so callers can meet nullopt
    // without the "missing" knob.
    return _user;
}

void PublisherSdk::SetUserId(const std::string& userId) {
    Record("SetUserId " + userId);
    // Thrown before the assignment, so a failed call leaves the earlier user as it was. The
    // "missing" knob doesn't stop the store: the id shows up once the knob is back to normal.
    if (Knobs.Users == PublisherKnobs::UsersAnswer::Throws) throw std::runtime_error("publisher SDK: no users facade");
    _user = SdkUser{userId};
}

void PublisherSdk::TrackRegistration() { Record("TrackRegistration"); }
void PublisherSdk::TrackLogin() { Record("TrackLogin"); }

void PublisherSdk::SetSupportListener(ISupportListener* listener) {
    Record("SetSupportListener");
    _support = listener;
}

void PublisherSdk::CheckTickets() { Record("CheckTickets"); }
void PublisherSdk::ShowSupportForm() { Record("ShowSupportForm"); }

void PublisherSdk::RaiseNewTickets() {
    // Does nothing without a listener, and the event isn't kept for one set later.
    if (_support != nullptr) _support->OnNewTickets();
}
void PublisherSdk::RaiseSupportDialogClosed() {
    if (_support != nullptr) _support->OnSupportDialogClosed();
}
void PublisherSdk::RaiseTicketsError(const std::string& error) {
    if (_support != nullptr) _support->OnTicketsError(error);
}

// Written as code, value, level and object id, separated by spaces; tests that compare whole lines
// depend on that order.
void PublisherSdk::AddMetric(const std::string& code, long long value, int level, int objectId) {
    Record("AddMetric " + code + " " + std::to_string(value) + " " + std::to_string(level) + " " + std::to_string(objectId));
}

}  // namespace Platform::Publisher
