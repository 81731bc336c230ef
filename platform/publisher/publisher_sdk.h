#pragma once
// Our stand-in for the publisher's services SDK: initialisation, consent and age gate, the
// tracking dialog, the device's open id, the users facade, the install tracker, the support
// facade and metrics. It answers as the knobs say and keeps every call the game made, in order,
// in Recording(), so tests read what the game asked for. Answers that the real SDK gives later
// arrive in Tick(), on the main thread. One per client (ClientContext slot).

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Publisher {

struct InitParams {
    std::string AppId;
    std::string Secret;
    bool DebugMode = false;
    bool TestDevice = false;
    std::string AndroidBillingType;
    bool AndroidLocalPush = false;
    bool IosPush = false;
    bool IosBadgeReset = false;
    bool IosNotificationCenter = false;
    bool IosAutoPaymentTracking = false;
};

struct ExternalParams {
    std::string TrackerKey;
    bool TrackerForwardMetrics = false;
    // The attribution service, on mobile platforms only.
    bool Attribution = false;
    std::string AttributionDevKey;
    std::string AttributionAppleId;
    bool AttributionDebug = false;
};

class IConsentDelegate {
public:
    virtual ~IConsentDelegate() = default;
    virtual void OnUserHasAcceptedGdpr(bool withAdvertising) = 0;
    virtual void OnGdprError() = 0;
};

class ISupportListener {
public:
    virtual ~ISupportListener() = default;
    virtual void OnSupportDialogClosed() = 0;
    virtual void OnSupportError(const std::string& error) = 0;
    virtual void OnNewTickets() = 0;
    virtual void OnTicketsError(const std::string& error) = 0;
};

struct SdkUser {
    std::string UserId;
};

// What a test (or, outside store builds, "--sdk=KNOB=VALUE") makes the SDK answer.
struct PublisherKnobs {
    enum class ConsentAnswer { Accepted, AcceptedWithoutAdvertising, ErrorThenAccepted };
    enum class OpenIdAnswer { Given, Late, Never, Throws };
    enum class UsersAnswer { Normal, Missing, Throws };

    ConsentAnswer Consent = ConsentAnswer::Accepted;
    bool TrackingDialog = false;
    OpenIdAnswer OpenId = OpenIdAnswer::Given;
    // Frames before a late open id arrives.
    int OpenIdLateFrames = 30;
    std::string OpenIdValue = "desktop-open-id-0001";
    UsersAnswer Users = UsersAnswer::Normal;

    // "consent=accepted|no_ads|error_then_accepted", "tracking=0|1",
    // "open_id=given|late|never|throw", "open_id.value=TEXT", "open_id.late_frames=N",
    // "users=normal|missing|throw". Throws std::invalid_argument naming what it can't read.
    void Apply(const std::string& assignment);
};

class PublisherSdk {
public:
    // This client's SDK.
    static PublisherSdk& Instance();
    // This client's SDK when it was made, else nullptr (for holders going away late).
    static PublisherSdk* Existing();

    PublisherKnobs Knobs;
    const std::vector<std::string>& Recording() const { return _recording; }
    void ClearRecording() { _recording.clear(); }

    // Delivers the answers that are due: consent, tracking completion, the open id.
    void Tick();

    void Initialize(const InitParams& params, const ExternalParams& external, std::function<void()> serverDataListener);
    void SetSupportThemeFollowsDevice();
    void CheckIntegration();

    void SetConsentDelegate(IConsentDelegate* delegate);
    IConsentDelegate* ConsentDelegate() const { return _delegate; }
    void SetAgeGateParams(bool allowUnderAged, const std::string& customEmailPage);
    void EnableAutoAgeGate(const std::string& appId, const std::string& secret);
    void ShowDefaultAgreement(const std::string& appId);
    bool ShouldShowTrackingDialog();
    void ShowTrackingDialog(std::function<void()> completion);

    // The id arrives later, once, in Tick. Throws std::runtime_error when the knob says so.
    void RequestOpenId(std::function<void(const std::string&)> listener);

    // Throws std::runtime_error when the knob says so.
    std::optional<SdkUser> CurrentUser();
    void SetUserId(const std::string& userId);
    void TrackRegistration();
    void TrackLogin();

    void SetSupportListener(ISupportListener* listener);
    void CheckTickets();
    // The support widget's feedback form.
    void ShowSupportForm();
    // The support widget's own events, as a test raises them.
    void RaiseNewTickets();
    void RaiseSupportDialogClosed();
    void RaiseTicketsError(const std::string& error);

    void AddMetric(const std::string& code, long long value, int level, int objectId);

private:
    void Record(std::string line) { _recording.push_back(std::move(line)); }

    std::vector<std::string> _recording;
    IConsentDelegate* _delegate = nullptr;
    ISupportListener* _support = nullptr;
    std::optional<SdkUser> _user;
    bool _consentErrorGiven = false;
    int _pendingAgreements = 0;
    std::vector<std::function<void()>> _trackingDone;
    std::function<void(const std::string&)> _openIdListener;
    int _openIdFramesLeft = 0;
    std::function<void()> _serverDataListener;
};

}  // namespace Platform::Publisher
