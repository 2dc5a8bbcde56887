#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/sdk/AdPresentation.h"

namespace engine {

class Rasterizer;
class RenderTarget;

namespace sdk {
class AdDisplay;
struct ViewAdState;
} // namespace sdk

/// Ads as a player sees them in the window, drawn over the frame by the scene renderer.
///
/// Banners and medium rectangles: a placeholder box wherever the mediation SDK put each one that is loaded and
/// shown (banners 320 x 50 and medium rectangles 300 x 250 density-independent units, at px = dp x the SDK's
/// density; an adaptive banner spans the safe area's width).
///
/// Full-screen ads (through AdPlaceholderPresenter): a dimmed screen with an "Advertisement" panel, the format
/// and network, and a countdown of the ad's close-after seconds on unscaled time. An interstitial's close button
/// appears when the countdown ends. A rewarded ad says "Reward in N s" and completes its reward when the
/// countdown ends; its close button is there from the start, and closing before the end gives no reward. While
/// one shows it takes the pointer: the window hands it every press and release.
class AdPlaceholders : public EngineService {
public:
    /// Banner and medium-rectangle sizes in density-independent units.
    static constexpr Vector2 kBannerDp{320, 50};
    static constexpr Vector2 kMRecDp{300, 250};

    explicit AdPlaceholders(Engine& engine);
    static AdPlaceholders& Current() { return Engine::Current().GetService<AdPlaceholders>(); }

    /// Makes the ad display show full-screen ads here (AdPlaceholderPresenter) instead of on a timer.
    void Install();

    // --- Full-screen ads (called by the presenter) --------------------------------------------
    void Begin(const sdk::AdPresentation& ad, sdk::AdDisplay& display);
    void End(uint64_t id);

    bool IsShowing() const { return shown_.has_value(); }
    const sdk::AdPresentation* Showing() const { return shown_ ? &shown_->ad : nullptr; }
    /// Seconds left on the countdown; 0 once it has ended or when nothing shows.
    double SecondsLeft() const;
    /// The countdown line as drawn ("Reward in 3 s", "Close in 2 s", "Reward earned").
    std::string CountdownText() const;
    bool CloseButtonVisible() const;
    /// The close button in frame pixels (lower-left origin).
    Rect CloseButtonRect() const;

    /// Whether the pointer belongs to the placeholder (a full-screen ad shows).
    bool TakesPointer() const { return IsShowing(); }
    /// Pointer input in frame pixels; each returns whether the placeholder took it. A press and release on the
    /// visible close button closes the ad.
    bool PointerDown(Vector2 framePoint);
    bool PointerUp(Vector2 framePoint);

    /// Where a banner or medium rectangle sits in a frame of `screenSize` pixels with that safe area.
    static Rect ViewAdRect(const sdk::ViewAdState& view, float density, Vector2 screenSize, Rect safeArea);
    /// Draws the view ads and the full-screen ad over what the rasteriser's target holds.
    void Draw(Rasterizer& raster);

private:
    struct Shown {
        sdk::AdPresentation ad;
        sdk::AdDisplay* display = nullptr;
        double start = 0;
        bool countdownOver = false;
        bool pressedClose = false;
    };
    void Tick();
    void DrawViewAds(Rasterizer& raster);
    void DrawFullScreen(Rasterizer& raster);
    void DrawText(Rasterizer& raster, const std::string& text, Rect box, float size, Color color);
    Vector2 FrameSize() const;

    Engine& engine_;
    std::optional<Shown> shown_;
};

} // namespace engine
