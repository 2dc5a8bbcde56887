// glimmora_synth: writes the game's sounds as 16-bit 44.1 kHz WAV files into a directory.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/synth/Sounds.h"

// Renders all the sounds in memory, then writes each into the given directory, returning 2 for
// wrong usage and 1 for a directory or write failure.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const synth::Sound& sound : synth::GameSounds()) {
        // The write stands left of `&& ok` so that an earlier failure doesn't short-circuit the
        // remaining files.
        ok = synth::WriteWav16((dir / sound.file).string(), sound) && ok;
    }
    return ok ? 0 : 1;
}
