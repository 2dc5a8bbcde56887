#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/ads/SecondNetworkInterstitial.h"

/// The fallback interstitial of the second network, shown by the ad facade when an interstitial is due and the
/// mediation provider has none ready. When its ad closes it stamps the facade's last-interstitial time,
/// re-allows app-open ads, loads the next ad and keeps interstitials capped for a while. Kept alive across scene
/// loads; a later duplicate removes its own component.
class GoogleAdmobManager : public SecondNetworkInterstitial {
public:
    /// The registered instance, or none.
    inline static engine::Ref<GoogleAdmobManager> Instance;

    GoogleAdmobManager();

    /// Shows the loaded interstitial unless interstitials are capped (then silently nothing).
    void ShowInter();
    /// Starts the capping timer with counter 1.
    void CappingInter();

    void OnCreate() override;
    void OnStart() override;

protected:
    void OnAdClosed_() override;

private:
    /// Keeps interstitials capped until the counter, one more each second, reaches the facade's spacing.
    engine::Routine Capping_(float counter);
};
