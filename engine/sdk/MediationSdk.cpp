/*
 * Simulates an ad-mediation SDK by turning each request into answers posted to the AnswerQueue,
 * where the listeners in Events are invoked. Full-screen units go from Load to ready to Show,
 * which uses the ad up and hands it to AdDisplay; the display's callbacks post the remaining
 * events. Banners and medium rectangles load on creation, and Impress pays them once they are both
 * loaded and shown. Both kinds live in maps keyed by format and ad unit, and share DecideLoad,
 * which fails until InitializeSdk's answer has been delivered.
 */
#include "engine/sdk/MediationSdk.h"

#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/sdk/AdDisplay.h"
#include "engine/sdk/AnswerQueue.h"
#include "engine/sdk/Reachability.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/sdk/SdkRandom.h"
#include "engine/sdk/SecretText.h"

namespace engine::sdk {

// A value outside the enumerators passes the switch and yields "Unknown".
const char* ToString(MediationAdFormat format) {
    switch (format) {
    case MediationAdFormat::AppOpen:
        return "AppOpen";
    case MediationAdFormat::Interstitial:
        return "Interstitial";
    case MediationAdFormat::Rewarded:
        return "Rewarded";
    case MediationAdFormat::Banner:
        return "Banner";
    case MediationAdFormat::MRec:
        return "MRec";
    }
    return "Unknown";
}

// These labels differ from ToString's names ("INTER" against "Interstitial"). MakeInfo puts them
// into adFormat, from where Show passes them to the display.
const char* FormatLabel(MediationAdFormat format) {
    switch (format) {
    case MediationAdFormat::AppOpen:
        return "APPOPEN";
    case MediationAdFormat::Interstitial:
        return "INTER";
    case MediationAdFormat::Rewarded:
        return "REWARDED";
    case MediationAdFormat::Banner:
        return "BANNER";
    case MediationAdFormat::MRec:
        return "MREC";
    }
    return "UNKNOWN";
}

// Codes cast from the settings may match no enumerator, so the number itself is the fallback:
// -1009 gives "NoNetwork", 500 gives "500".
std::string ToString(MediationErrorCode code) {
    switch (code) {
    case MediationErrorCode::Unspecified:
        return "Unspecified";
    case MediationErrorCode::NotInitialized:
        return "NotInitialized";
    case MediationErrorCode::InvalidAdUnit:
        return "InvalidAdUnit";
    case MediationErrorCode::AdNotReady:
        return "AdNotReady";
    case MediationErrorCode::AlreadyShowing:
        return "AlreadyShowing";
    case MediationErrorCode::DisplayFailed:
        return "DisplayFailed";
    case MediationErrorCode::NetworkError:
        return "NetworkError";
    case MediationErrorCode::NetworkTimeout:
        return "NetworkTimeout";
    case MediationErrorCode::NoNetwork:
        return "NoNetwork";
    case MediationErrorCode::NoFill:
        return "NoFill";
    }
    return std::to_string(static_cast<int32_t>(code));
}

const char* ToString(BannerPosition position) {
    switch (position) {
    case BannerPosition::TopLeft:
        return "TopLeft";
    case BannerPosition::TopCenter:
        return "TopCenter";
    case BannerPosition::TopRight:
        return "TopRight";
    case BannerPosition::Centered:
        return "Centered";
    case BannerPosition::CenterLeft:
        return "CenterLeft";
    case BannerPosition::CenterRight:
        return "CenterRight";
    case BannerPosition::BottomLeft:
        return "BottomLeft";
    case BannerPosition::BottomCenter:
        return "BottomCenter";
    case BannerPosition::BottomRight:
        return "BottomRight";
    }
    return "Unknown";
}

namespace {

// The default branch stands for Interstitial: Load and Show call RequireFullScreen first, so no
// banner or medium rectangle gets here.
const SdkSettings::FullScreenAd& FullScreenSettings(const SdkSettings& s, MediationAdFormat format) {
    switch (format) {
    case MediationAdFormat::AppOpen:
        return s.mediation.appOpen;
    case MediationAdFormat::Rewarded:
        return s.mediation.rewarded;
    default:
        return s.mediation.interstitial;
    }
}

const SdkSettings::ViewAd& ViewSettings(const SdkSettings& s, MediationAdFormat format) {
    return format == MediationAdFormat::MRec ? s.mediation.mrec : s.mediation.banner;
}

// Load and Show call this before anything else, so a wrong format throws straight to the caller
// with no state changed and no event posted.
void RequireFullScreen(MediationAdFormat format) {
    if (!IsFullScreen(format)) {
        throw ArgumentException(std::string("A ") + ToString(format) +
                                " ad is not full-screen: it loads when created and shows with its own calls");
    }
}

} // namespace

MediationSdk::MediationSdk(Engine& engine)
    : engine_(engine), config_(engine.GetService<SdkConfig>()), queue_(engine.GetService<AnswerQueue>()),
      display_(engine.GetService<AdDisplay>()) {}

// Answers capture this, so the object must still exist when the queue runs them. Zero-latency
// answers take the queue as well.
void MediationSdk::Post(double latency, std::function<void()> answer) {
    queue_.Post(latency, std::move(answer));
}

void MediationSdk::SetSdkKey(std::string key) {
    sdkKey_ = std::move(key);
    Log::Info("Mediation SDK key set: " + MaskedSdkKey());
}

std::string MediationSdk::MaskedSdkKey() const {
    return MaskSecret(sdkKey_);
}

void MediationSdk::InitializeSdk() {
    if (initialized_) {
        // A late caller still gets its notification, without the start-up latency or a second
        // start.
        Post(0, [this] { initializedEvent_.Invoke(Configuration{}); });
        return;
    }
    if (initializing_) {
        // The answer already pending notifies the listeners once for both calls.
        return;
    }
    initializing_ = true;
    // A missing key only brings a warning; initialisation goes on and succeeds.
    if (sdkKey_.empty()) {
        Log::Warning("Mediation SDK initialising without an SDK key");
    }
    Post(config_.Settings().mediation.initLatency, [this] {
        // Both flags change before the listeners run, so a listener that calls Load from here
        // already finds the SDK initialised.
        initializing_ = false;
        initialized_ = true;
        Log::Info("Mediation SDK initialised (key " + MaskedSdkKey() + ")");
        initializedEvent_.Invoke(Configuration{});
    });
}

// Checks run in a fixed order: initialisation, network, then the random fill. The configured
// errorCode counts only when the fill fails; the first two cases set their own codes. On success
// error is left as it came.
bool MediationSdk::DecideLoad(double fillRate, int32_t errorCode, MediationError& error) const {
    if (!initialized_) {
        error.code = MediationErrorCode::NotInitialized;
        error.message = "The SDK is not initialised";
        return false;
    }
    if (!engine_.GetService<Reachability>().IsReachable()) {
        error.code = MediationErrorCode::NoNetwork;
        error.message = "No network connection";
        return false;
    }
    if (engine_.GetService<SdkRandom>().Chance(fillRate)) {
        return true;
    }
    // The settings' number is cast unchecked, so an unlisted code survives. 204 becomes NoFill
    // with "No fill"; -1001 becomes NetworkTimeout with the general message.
    error.code = static_cast<MediationErrorCode>(errorCode);
    error.message = error.code == MediationErrorCode::NoFill ? "No fill" : "The ad failed to load";
    return false;
}

// Leaves placement empty, since it is known only when an ad is shown; Show fills it in on its own
// copy.
MediationAdInfo MediationSdk::MakeInfo(MediationAdFormat format, const std::string& adUnitId, double revenue) const {
    MediationAdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = FormatLabel(format);
    info.networkName = config_.Settings().mediation.networkName;
    info.revenue = revenue;
    return info;
}

void MediationSdk::Load(MediationAdFormat format, const std::string& adUnitId) {
    RequireFullScreen(format);
    const auto& s = FullScreenSettings(config_.Settings(), format);
    MediationError error;
    error.adUnitIdentifier = adUnitId;
    if (adUnitId.empty()) {
        error.code = MediationErrorCode::InvalidAdUnit;
        error.message = "No ad unit identifier";
        // Answered without the load latency, and before the map is touched, so an empty identifier
        // creates no unit.
        Post(0, [this, format, error] { Events(format).loadFailed.Invoke(error); });
        return;
    }
    // The first load of a unit creates its entry, neither loading nor ready. Entries are not
    // erased afterwards, only their flags change.
    FullScreenUnit& unit = fullScreen_[{format, adUnitId}];
    if (unit.loading) {
        return; // the load under way answers for both
    }
    if (unit.ready) {
        // An ad already held is announced again with its stored info: no new fill is drawn, and
        // the ad stays the same.
        Post(s.loadLatency, [this, format, info = unit.info] { Events(format).loaded.Invoke(info); });
        return;
    }
    unit.loading = true;
    // The outcome is fixed now and delivered later. A load asked for before initialisation
    // finishes therefore fails, even if the SDK is ready by the time the answer arrives.
    const bool filled = DecideLoad(s.fillRate, s.loadErrorCode, error);
    MediationAdInfo info = MakeInfo(format, adUnitId, s.revenue);
    Post(s.loadLatency, [this, format, filled, error, info] {
        FullScreenUnit& u = fullScreen_[{format, info.adUnitIdentifier}];
        // Cleared before the listeners run, so a loadFailed listener may call Load again at once;
        // otherwise that retry would return as already under way.
        u.loading = false;
        if (filled) {
            u.ready = true;
            u.info = info;
            Events(format).loaded.Invoke(info);
        } else {
            Events(format).loadFailed.Invoke(error);
        }
    });
}

// Looks up with find, so asking about an unknown unit does not create an entry.
bool MediationSdk::IsReady(MediationAdFormat format, const std::string& adUnitId) const {
    auto it = fullScreen_.find({format, adUnitId});
    return it != fullScreen_.end() && it->second.ready;
}

// Only reports the failure. Whether the ad is kept or used up is decided in Show before this call.
void MediationSdk::FailDisplay(MediationAdFormat format, const std::string& adUnitId, MediationErrorCode code,
                               std::string message) {
    MediationError error{code, std::move(message), adUnitId};
    Post(0, [this, format, error] { Events(format).displayFailed.Invoke(error); });
}

void MediationSdk::Show(MediationAdFormat format, const std::string& adUnitId, const std::string& placement) {
    RequireFullScreen(format);
    auto it = fullScreen_.find({format, adUnitId});
    // Covers a unit never loaded, still loading, failed, or already shown.
    if (it == fullScreen_.end() || !it->second.ready) {
        FailDisplay(format, adUnitId, MediationErrorCode::AdNotReady, "The ad is not ready");
        return;
    }
    // Tested before ready is cleared, so an ad refused because another is on screen can be shown
    // later without a new load.
    if (display_.IsShowing()) {
        FailDisplay(format, adUnitId, MediationErrorCode::AlreadyShowing, "Another full-screen ad is showing");
        return;
    }
    // From here on the ad is used up, even when failToDisplay makes the show fail; the unit needs
    // another Load.
    it->second.ready = false;
    // A copy, so the placement of this show does not get into the unit's stored info.
    MediationAdInfo info = it->second.info;
    info.placement = placement;
    const auto& s = FullScreenSettings(config_.Settings(), format);
    if (s.failToDisplay) {
        FailDisplay(format, adUnitId, MediationErrorCode::DisplayFailed, "The ad failed to display");
        return;
    }

    // Posted before Present, so displayed and revenuePaid enter the queue ahead of whatever the
    // display's callbacks post.
    Post(0, [this, format, info] { Events(format).displayed.Invoke(info); });
    Post(0, [this, format, info] { Events(format).revenuePaid.Invoke(info); });

    AdPresentation ad;
    ad.sdk = "mediation";
    ad.format = info.adFormat;
    ad.adUnitId = adUnitId;
    ad.networkName = info.networkName;
    ad.rewarded = format == MediationAdFormat::Rewarded;
    ad.closeAfterSeconds = s.autoCloseSeconds;
    ad.neverClose = s.neverClose;
    ad.closeWithoutReward = s.closeWithoutReward;
    ad.click = s.click;
    AdDisplay::Callbacks callbacks;
    // The callbacks carry their own copy of info, because the unit may already be loading its next
    // ad while this one is on screen.
    callbacks.clicked = [this, format, info] {
        Post(0, [this, format, info] { Events(format).clicked.Invoke(info); });
    };
    // Other formats leave rewardCompleted unset. The reward's label and amount are taken from the
    // settings now, not when the ad ends.
    if (ad.rewarded) {
        MediationReward reward{s.rewardLabel, s.rewardAmount, info};
        callbacks.rewardCompleted = [this, format, reward] {
            Post(0, [this, format, reward] { Events(format).rewardReceived.Invoke(reward); });
        };
    }
    callbacks.closed = [this, format, info] { Post(0, [this, format, info] { Events(format).hidden.Invoke(info); }); };
    display_.Present(std::move(ad), std::move(callbacks));
}

// --- Banners and medium rectangles ----------------------------------------------------------------

MediationSdk::ViewUnit* MediationSdk::FindView(MediationAdFormat format, const std::string& adUnitId) {
    auto it = views_.find({format, adUnitId});
    return it == views_.end() ? nullptr : &it->second;
}

const ViewAdState* MediationSdk::FindViewAd(MediationAdFormat format, const std::string& adUnitId) const {
    auto it = views_.find({format, adUnitId});
    return it == views_.end() ? nullptr : &it->second.state;
}

// Returns copies in key order, format first: banner "z" comes before medium rectangle "a".
std::vector<ViewAdState> MediationSdk::ViewAds() const {
    std::vector<ViewAdState> out;
    for (auto& [key, unit] : views_) {
        out.push_back(unit.state);
    }
    return out;
}

// A second call does not load again, even after a failed load; a fresh load takes DestroyBanner
// and then CreateBanner.
void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (ViewUnit* v = FindView(MediationAdFormat::Banner, adUnitId)) {
        v->state.position = position;
        return;
    }
    // The entry must exist before LoadView, which dereferences FindView's result unchecked.
    ViewUnit& unit = views_[{MediationAdFormat::Banner, adUnitId}];
    unit.state.adUnitIdentifier = adUnitId;
    unit.state.format = MediationAdFormat::Banner;
    unit.state.position = position;
    LoadView(MediationAdFormat::Banner, adUnitId);
}

void MediationSdk::CreateMRec(const std::string& adUnitId, float xDp, float yDp) {
    if (ViewUnit* v = FindView(MediationAdFormat::MRec, adUnitId)) {
        v->state.pointDp = {xDp, yDp};
        return;
    }
    ViewUnit& unit = views_[{MediationAdFormat::MRec, adUnitId}];
    unit.state.adUnitIdentifier = adUnitId;
    unit.state.format = MediationAdFormat::MRec;
    unit.state.pointDp = {xDp, yDp};
    LoadView(MediationAdFormat::MRec, adUnitId);
}

// Without a created banner the parameter is dropped, not kept for later; a repeated key replaces
// its value.
void MediationSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                           const std::string& value) {
    if (ViewUnit* v = FindView(MediationAdFormat::Banner, adUnitId)) {
        v->state.extraParameters[key] = value;
    }
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    if (ViewUnit* v = FindView(MediationAdFormat::Banner, adUnitId)) {
        v->state.backgroundColor = color;
    }
}

void MediationSdk::LoadView(MediationAdFormat format, const std::string& adUnitId) {
    const auto& s = ViewSettings(config_.Settings(), format);
    MediationError error;
    error.adUnitIdentifier = adUnitId;
    const bool filled = DecideLoad(s.fillRate, s.loadErrorCode, error);
    FindView(format, adUnitId)->loading = true;
    // Captures the key rather than a pointer, since the view may be destroyed during the latency.
    Post(s.loadLatency, [this, format, adUnitId, filled, error] {
        ViewUnit* v = FindView(format, adUnitId);
        if (!v) {
            return; // destroyed meanwhile
        }
        v->loading = false;
        if (!filled) {
            Events(format).loadFailed.Invoke(error);
            return;
        }
        v->state.loaded = true;
        // Revenue is read from the settings at answer time, whereas Load fixes it at the request.
        Events(format).loaded.Invoke(MakeInfo(format, adUnitId, ViewSettings(config_.Settings(), format).revenue));
        // Goes by key again because a loaded listener may have destroyed the view. If the listener
        // showed it instead, SetShown has already counted the impression and this call does
        // nothing.
        Impress({format, adUnitId});
    });
}

// Hiding rearms the impression. For a loaded banner, show, show, hide, show pays twice: the second
// show finds impressed still set, the last one finds it cleared.
void MediationSdk::SetShown(MediationAdFormat format, const std::string& adUnitId, bool shown) {
    ViewUnit* v = FindView(format, adUnitId);
    if (!v) {
        if (shown) {
            Log::Info(std::string("Mediation SDK: no ") + ToString(format) + " created for unit " + adUnitId);
        }
        return;
    }
    v->state.shown = shown;
    if (!shown) {
        v->impressed = false;
        return;
    }
    Impress({format, adUnitId});
}

// Called from both sides, when a load fills and when a view is shown, so whichever comes last
// triggers the impression.
void MediationSdk::Impress(const Key& key) {
    ViewUnit* v = FindView(key.first, key.second);
    if (!v || !v->state.loaded || !v->state.shown || v->impressed) {
        return;
    }
    // Set before posting, so further calls while the answers wait in the queue do not pay again.
    v->impressed = true;
    const auto& s = ViewSettings(config_.Settings(), key.first);
    MediationAdInfo info = MakeInfo(key.first, key.second, s.revenue);
    const MediationAdFormat format = key.first;
    Post(0, [this, format, info] { Events(format).revenuePaid.Invoke(info); });
    if (s.click) {
        Post(0, [this, format, info] { Events(format).clicked.Invoke(info); });
    }
}

// An unknown unit is ignored. A load still pending finds no view and stays silent, but revenue or
// clicks already posted are still delivered.
void MediationSdk::DestroyView(MediationAdFormat format, const std::string& adUnitId) {
    views_.erase({format, adUnitId});
}

float MediationSdk::ScreenDensity() const {
    return static_cast<float>(config_.Settings().mediation.screenDensity);
}

} // namespace engine::sdk
