#include "engine/render/AdPlaceholders.h"

#include "engine/core/VisualChange.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AdPlaceholderPresenter.h"
#include "engine/render/FontFace.h"
#include "engine/render/LabelRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextLayout.h"
#include "engine/sdk/AdDisplay.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/sdk/ViewAdState.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

const Color kDim{0, 0, 0, 0.85f};
const Color kPanel{0.16f, 0.17f, 0.22f, 1};
const Color kInk{1, 1, 1, 1};
const Color kMuted{0.72f, 0.74f, 0.8f, 1};
const Color kButton{0.95f, 0.95f, 0.97f, 1};
const Color kButtonInk{0.1f, 0.1f, 0.12f, 1};
const Color kViewFill{0.86f, 0.87f, 0.9f, 1};
const Color kViewEdge{0.35f, 0.36f, 0.42f, 1};

// The side bars leave out the corners already covered by the top and bottom bars, so a translucent
// colour would not be blended twice there.
void Frame(Rasterizer& raster, Rect r, float width, Color color) {
    raster.FillRect({r.x, r.y, r.width, width}, color);
    raster.FillRect({r.x, r.yMax() - width, r.width, width}, color);
    raster.FillRect({r.x, r.y + width, width, r.height - 2 * width}, color);
    raster.FillRect({r.xMax() - width, r.y + width, width, r.height - 2 * width}, color);
}

} // namespace

AdPlaceholders::AdPlaceholders(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Update, [this] { Tick(); });
}

void AdPlaceholders::Install() {
    engine_.GetService<sdk::AdDisplay>().SetPresenter(std::make_unique<AdPlaceholderPresenter>(*this));
}

// Replaces an ad already shown and restarts the countdown. The display is kept as a raw pointer,
// so it must outlive the ad.
void AdPlaceholders::Begin(const sdk::AdPresentation& ad, sdk::AdDisplay& display) {
    // Built whole: clang cannot default-construct a nested struct with member initialisers in place here.
    shown_ = Shown{ad, &display, engine_.UnscaledTime(), false, false};
}

void AdPlaceholders::End(uint64_t id) {
    // The id check keeps a late dismissal of an earlier ad from removing the current one.
    if (shown_ && shown_->ad.id == id) {
        shown_.reset();
    }
}

double AdPlaceholders::SecondsLeft() const {
    if (!shown_ || shown_->countdownOver) {
        return 0;
    }
    return std::max(0.0, shown_->ad.closeAfterSeconds - (engine_.UnscaledTime() - shown_->start));
}

std::string AdPlaceholders::CountdownText() const {
    if (!shown_) {
        return {};
    }
    // Rounds up, so 4.2 s left reads 5 and the text does not show 0 while noticeable time remains.
    // The tiny subtraction stops rounding noise just above 3 from reading 4.
    const int seconds = static_cast<int>(std::ceil(SecondsLeft() - 1e-9));
    if (shown_->ad.rewarded) {
        return shown_->countdownOver ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
    }
    return shown_->countdownOver ? "You may close the ad" : "Close in " + std::to_string(seconds) + " s";
}

// A rewarded ad can be closed from the start, which gives up the reward if the countdown has not
// ended; other ads must be waited out.
bool AdPlaceholders::CloseButtonVisible() const {
    return shown_ && (shown_->ad.rewarded || shown_->countdownOver);
}

Vector2 AdPlaceholders::FrameSize() const {
    const Screen& screen = engine_.GetService<Screen>();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

Rect AdPlaceholders::CloseButtonRect() const {
    const Vector2 size = FrameSize();
    // Sizes scale with the frame width: at 1080 the button is 120 wide with a 40 margin, at 540 it
    // is 60 with 20. It sits in the top-right corner.
    const float s = size.x / 1080.0f, side = 120 * s, margin = 40 * s;
    return {size.x - margin - side, size.y - margin - side, side, side};
}

void AdPlaceholders::Tick() {
    if (!shown_ || shown_->countdownOver) {
        return;
    }
    MarkVisualChange(); // the countdown runs
    // The small allowance lets the countdown end in the frame that reaches the limit, even if the
    // floating-point difference falls just short of it.
    if (engine_.UnscaledTime() - shown_->start + 1e-9 < shown_->ad.closeAfterSeconds) {
        return;
    }
    // Set before the reward call, so the reward is asked for once per Begin and handlers already
    // see the countdown as over.
    shown_->countdownOver = true;
    if (shown_->ad.rewarded) {
        // May close the ad from a handler; nothing of it is used after this.
        shown_->display->CompleteReward(shown_->ad.id);
    }
}

bool AdPlaceholders::PointerDown(Vector2 framePoint) {
    if (!shown_) {
        return false;
    }
    shown_->pressedClose = CloseButtonVisible() && CloseButtonRect().Contains(framePoint);
    // True even away from the button: the ad covers the frame and takes every press while it is
    // shown.
    return true;
}

bool AdPlaceholders::PointerUp(Vector2 framePoint) {
    if (!shown_) {
        return false;
    }
    // Press and release must both land on the button. A press made before the button appeared does
    // not count, even if the release comes after.
    if (shown_->pressedClose && CloseButtonVisible() && CloseButtonRect().Contains(framePoint)) {
        // Copied first, because Close can lead to End, which destroys `shown_`; nothing may read
        // it after that call.
        sdk::AdDisplay* display = shown_->display;
        const uint64_t id = shown_->ad.id;
        shown_->pressedClose = false;
        display->Close(id); // ends the placeholder through the presenter
        MarkVisualChange();
        return true;
    }
    shown_->pressedClose = false;
    return true;
}

// Turns density-independent sizes into frame pixels. MRec ads are placed by their own point,
// others by a nine-way position inside the safe area.
Rect AdPlaceholders::ViewAdRect(const sdk::ViewAdState& view, float density, Vector2 screenSize, Rect safeArea) {
    if (view.format == sdk::MediationAdFormat::MRec) {
        const Vector2 size = kMRecDp * density;
        const Vector2 topLeft = view.pointDp * density;
        // Density-independent positions count from the top-left corner, y down.
        return {topLeft.x, screenSize.y - topLeft.y - size.y, size.x, size.y};
    }
    Vector2 size = kBannerDp * density;
    auto adaptive = view.extraParameters.find("adaptive_banner");
    if (adaptive != view.extraParameters.end() && adaptive->second == "true") {
        size.x = safeArea.width;
    }
    const int p = static_cast<int>(view.position);
    // The position number picks a share of the free space: 0, 4 and 6 are left, 2, 5 and 8 right,
    // the others centred. Up to 2 is top and from 6 bottom, so 7 gives (0.5, 0), bottom centre. An
    // adaptive banner leaves no free width, so its column makes no difference.
    const float fx = p == 0 || p == 4 || p == 6 ? 0.0f : p == 2 || p == 5 || p == 8 ? 1.0f : 0.5f;
    const float fy = p <= 2 ? 1.0f : p >= 6 ? 0.0f : 0.5f;
    return {safeArea.x + (safeArea.width - size.x) * fx, safeArea.y + (safeArea.height - size.y) * fy, size.x, size.y};
}

void AdPlaceholders::DrawText(Rasterizer& raster, const std::string& text, Rect box, float size, Color color) {
    TextSettings settings;
    settings.fontSize = size;
    settings.color = color;
    settings.rect = box;
    settings.horizontal = HorizontalAlignment::Center;
    settings.vertical = VerticalAlignment::Middle;
    // Network names and formats come from the ad, so the text is drawn without rich-text handling.
    settings.richText = false;
    TextLayout::Layout(engine_.GetService<LabelRenderer>().FaceFor("Font_EN"), text, settings).Draw(raster);
}

void AdPlaceholders::DrawViewAds(Rasterizer& raster) {
    // The mediation service is optional here; without it there are no view ads to draw.
    auto* mediation = engine_.FindService<sdk::MediationSdk>();
    if (!mediation) {
        return;
    }
    const Screen& screen = engine_.GetService<Screen>();
    const Vector2 size = FrameSize();
    const float density = mediation->ScreenDensity();
    for (const sdk::ViewAdState& view : mediation->ViewAds()) {
        if (!view.loaded || !view.shown) {
            continue;
        }
        const Rect r = ViewAdRect(view, density, size, screen.SafeArea());
        const bool banner = view.format == sdk::MediationAdFormat::Banner;
        // The background fills the safe area's whole width behind the banner, so it must be
        // painted before the banner itself.
        if (banner && view.backgroundColor.a > 0) {
            raster.FillRect({screen.SafeArea().x, r.y, screen.SafeArea().width, r.height}, view.backgroundColor);
        }
        raster.FillRect(r, kViewFill);
        Frame(raster, r, std::max(2.0f, density), kViewEdge);
        DrawText(raster, banner ? "Test Ad · Banner" : "Test Ad · MREC", r, std::max(10.0f, 14 * density), kButtonInk);
    }
}

void AdPlaceholders::DrawFullScreen(Rasterizer& raster) {
    const Vector2 size = FrameSize();
    const float s = size.x / 1080.0f;
    raster.FillRect({0, 0, size.x, size.y}, kDim);
    // On a 1080 by 1920 frame this is 900 by 768 at (90, 576), giving five rows of 153.6.
    const Rect panel{90 * s, size.y * 0.3f, size.x - 180 * s, size.y * 0.4f};
    raster.FillRect(panel, kPanel);
    const float row = panel.height / 5;
    // Boxes are measured from the panel's top edge: the title leaves half a row above it and ends
    // two rows down, where the detail row begins.
    DrawText(raster, "Advertisement", {panel.x, panel.yMax() - 2 * row, panel.width, 1.5f * row}, 84 * s, kInk);
    std::string detail = shown_->ad.format;
    if (!shown_->ad.networkName.empty()) {
        detail += " · " + shown_->ad.networkName;
    }
    DrawText(raster, detail, {panel.x, panel.yMax() - 3 * row, panel.width, row}, 44 * s, kMuted);
    DrawText(raster, CountdownText(), {panel.x, panel.y + row * 0.5f, panel.width, row}, 56 * s, kInk);
    if (CloseButtonVisible()) {
        const Rect button = CloseButtonRect();
        raster.FillRect(button, kButton);
        DrawText(raster, "X", button, 72 * s, kButtonInk);
    }
}

void AdPlaceholders::Draw(Rasterizer& raster) {
    // View ads come first so that the full-screen ad dims and covers them.
    DrawViewAds(raster);
    if (shown_) {
        DrawFullScreen(raster);
    }
}

} // namespace engine
