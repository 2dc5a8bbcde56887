#pragma once
#include "engine/core/GameObject.h"

namespace Dev::Scripts::AdsLib {

class CheckInternetConnection;

/// The no-internet popup until the game's own artwork replaces it: a full-screen overlay canvas (drawn above
/// the game's canvases) that blocks touches, a message and a settings button bound to
/// CheckInternetConnection::OpenNetworkSettings.
class NoInternetPopup {
public:
    NoInternetPopup() = delete;

    static constexpr int SortingOrder = 30000;
    static constexpr const char* Message = "No internet connection.\nPlease check your network settings.";

    /// Builds the popup, hidden, under the watcher's object (so it lives as long as the watcher) and sets the
    /// watcher's `popup` and `button`.
    static engine::GameObject& Build(CheckInternetConnection& watcher);
};

} // namespace Dev::Scripts::AdsLib
