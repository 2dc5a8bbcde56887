#pragma once
#include <cstdint>
#include <string>

#include "framework/pattern/Singleton.h"

/// The global ad switches: whether ads show at all, whether an interstitial may show now and whether an
/// app-open ad may show on the return from the background. One instance, kept alive across scene loads;
/// users read and write the fields through `Instance` and expect it to exist.
class RootManager : public Singleton<RootManager> {
public:
    /// Ads are on at all.
    bool isShowAds = false;
    /// An interstitial may show now (cleared for a while after a fallback interstitial).
    bool isCapInter = false;
    /// An app-open ad may show when the application returns to the foreground.
    bool isShowAoA = false;
    bool isTestNotifile = false;
    bool isInapp = false;
    /// The application version without its dots, from the first frame on.
    std::string version = "0.1";
    bool isInterNet = false;
    bool isNative = false;
    /// The stored "KEY_NEWVERSION" flag, read at the first frame.
    bool InNewVersion = false;
    /// The last remote "InterSplash" value read by Remote (0 when it was not an integer).
    int32_t xData = 0;

    /// Copies the active remote "InterSplash" into the ad-side preferences (1 when it is not an integer).
    /// Runs by name 3 seconds after the first frame.
    void Remote();

    /// Replaces the base's creation step: registers and keeps alive the first instance, destroys a later
    /// duplicate's object; the base's Init never runs.
    void OnCreate() override;
    void OnStart() override;
};
