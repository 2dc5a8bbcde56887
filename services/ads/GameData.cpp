/*
 * Turns each typed getter and setter into a read or write of one preference key. Numbers go
 * through GetInt and SetInt. Music, Sound and Vibrate pass through GetFlag and SetFlag first,
 * which lay a 1-or-0 encoding over the same integers. CanShowAds alone uses the boolean calls of
 * UtilGame. A getter's default is what callers see until its key is first written, and the only
 * state held in memory is the music callback.
 */
#include "services/ads/GameData.h"

#include "engine/base/StaticReset.h"
#include "framework/pattern/UtilGame.h"

namespace Dev::Scripts::Full_Ads {

namespace {

constexpr const char* kChild = "none";

int32_t GetInt(const char* key, int32_t defaultValue) {
    return UtilGame::GetDataInt(key, defaultValue, kChild);
}
void SetInt(const char* key, int32_t value) {
    UtilGame::SetDataInt(key, value, kChild);
}
// Only a stored 1 reads as true; any other number (a 2 written by an older build, say) is false.
bool GetFlag(const char* key) {
    // The default of 1 means a flag that was never written reads as on.
    return GetInt(key, 1) == 1;
}
void SetFlag(const char* key, bool value) {
    SetInt(key, value ? 1 : 0);
}

// Initialising this constant registers the reset. The callback must be emptied there because it is
// static and would otherwise keep calling into objects of an earlier run.
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::StaticReset::Register([] { GameData::OnMusicChanged = nullptr; });
    return true;
}();

} // namespace

std::function<void()> GameData::OnMusicChanged;

bool GameData::Music() {
    return GetFlag("Music");
}
void GameData::SetMusic(bool value) {
    SetFlag("Music", value);
    // Runs after the store is written, so a listener that calls Music() sees the new value. It
    // also runs when the value did not change.
    if (OnMusicChanged) {
        OnMusicChanged();
    }
}
bool GameData::Sound() {
    return GetFlag("Sound");
}
void GameData::SetSound(bool value) {
    SetFlag("Sound", value);
}
int32_t GameData::Tutorial() {
    return GetInt("Tutorial", 0);
}
void GameData::SetTutorial(int32_t value) {
    SetInt("Tutorial", value);
}
int32_t GameData::Rate() {
    return GetInt("Rate", 0);
}
void GameData::SetRate(int32_t value) {
    SetInt("Rate", value);
}
int32_t GameData::GameSession1() {
    return GetInt("GameSession1", 0);
}
void GameData::SetGameSession1(int32_t value) {
    SetInt("GameSession1", value);
}
int32_t GameData::AOAFisrt() {
    return GetInt("AOAFisrt", 0);
}
void GameData::SetAOAFisrt(int32_t value) {
    SetInt("AOAFisrt", value);
}
int32_t GameData::InterSplash() {
    return GetInt("InterSplash", 0);
}
void GameData::SetInterSplash(int32_t value) {
    SetInt("InterSplash", value);
}
bool GameData::Vibrate() {
    return GetFlag("Vibrate");
}
void GameData::SetVibrate(bool value) {
    SetFlag("Vibrate", value);
}
bool GameData::CanShowAds() {
    // The stored boolean answers this method's question, not the one its key suggests: true means
    // ads may show.
    return UtilGame::GetDataBool(UtilGame::KEY_REMOVEADS, true, kChild);
}
void GameData::SetCanShowAds(bool value) {
    UtilGame::SetDataBool(UtilGame::KEY_REMOVEADS, value, kChild);
}
int32_t GameData::Coin() {
    return GetInt("Coin", 100);
}
void GameData::SetCoin(int32_t value) {
    SetInt("Coin", value);
}
int32_t GameData::NoAds() {
    return GetInt("NoAds", 0);
}
void GameData::SetNoAds(int32_t value) {
    SetInt("NoAds", value);
}
int32_t GameData::TimeInterAds() {
    return GetInt("TimeInterAds", 0);
}
void GameData::SetTimeInterAds(int32_t value) {
    SetInt("TimeInterAds", value);
}
int32_t GameData::PlayCount() {
    return GetInt("PlayCount", 0);
}
void GameData::SetPlayCount(int32_t value) {
    SetInt("PlayCount", value);
}

} // namespace Dev::Scripts::Full_Ads
