#pragma once
#include <cstdint>
#include <functional>

namespace Dev::Scripts::Full_Ads {

/// Named ad-side settings in the platform preference store, each under one UtilGame key with the child
/// "none". Nothing is cached: every read goes to the store, and every write is flushed at once.
class GameData {
public:
    GameData() = delete;

    /// Runs after every write of Music; empty until someone sets it.
    static std::function<void()> OnMusicChanged;

    /// "Music", stored as 1 or 0: true only for a stored 1 (default 1).
    static bool Music();
    static void SetMusic(bool value);
    /// "Sound", stored as 1 or 0: true only for a stored 1 (default 1).
    static bool Sound();
    static void SetSound(bool value);
    static int32_t Tutorial();
    static void SetTutorial(int32_t value);
    static int32_t Rate();
    static void SetRate(int32_t value);
    static int32_t GameSession1();
    static void SetGameSession1(int32_t value);
    static int32_t AOAFisrt();
    static void SetAOAFisrt(int32_t value);
    /// Written by the ad switches' delayed remote read.
    static int32_t InterSplash();
    static void SetInterSplash(int32_t value);
    /// "Vibrate", stored as 1 or 0: true only for a stored 1 (default 1).
    static bool Vibrate();
    static void SetVibrate(bool value);
    /// Kept under "KEY_REMOVEADS_AAA" as a boolean (default true).
    static bool CanShowAds();
    static void SetCanShowAds(bool value);
    /// Default 100.
    static int32_t Coin();
    static void SetCoin(int32_t value);
    /// Non-zero suppresses interstitial and app-open shows.
    static int32_t NoAds();
    static void SetNoAds(int32_t value);
    static int32_t TimeInterAds();
    static void SetTimeInterAds(int32_t value);
    /// Finished plays; callers increment with SetPlayCount(PlayCount() + 1).
    static int32_t PlayCount();
    static void SetPlayCount(int32_t value);
};

} // namespace Dev::Scripts::Full_Ads
