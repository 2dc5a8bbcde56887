#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzing {

/// One reader of outside input: feeds it any bytes and checks what it gives back. A check returns an
/// empty string when the reader decoded the bytes soundly or refused them cleanly, else what went wrong;
/// a crash, a sanitizer report or an escaped exception is a failure too. Checks that need an engine use
/// the current one.
struct Target {
    const char* name;
    std::string (*check)(const uint8_t* data, size_t size);
};

/// Every target: the data file, sdk.json, remote configuration values, AdConfig.json, dialogue and
/// localisation JSON, PNG and WAV. Each name is the corpus folder fuzz/corpus/<name>/.
const std::vector<Target>& Targets();
/// The target of that name; none for an unknown name.
const Target* FindTarget(const std::string& name);

} // namespace fuzzing
