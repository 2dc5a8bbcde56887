#pragma once
#include <vector>

#include "framework/core/BaseSO.h"
#include "game/sound/AudioSfx.h"

namespace Dev::Scripts::Controller {

/// The game's sound table (asset menu "Sound/SoundManager"). Every caller reads one named entry through
/// `Instance`, which the background-music player publishes.
class SoundManager : public Sorvane::Core::BaseSO {
public:
    AudioSfx BGStory;
    AudioSfx BGBattle;
    AudioSfx Tap;
    AudioSfx Flippage;
    std::vector<AudioSfx> Blink;
    AudioSfx Brush1;
    AudioSfx Flash;
    AudioSfx Spin;
    AudioSfx Score;

    /// The table in use; none until a background-music player is created.
    static SoundManager* Instance();
    static void SetInstance(SoundManager* table);

    /// Publishes this table; nothing calls it (the music player publishes its own).
    void Init();
};

} // namespace Dev::Scripts::Controller
