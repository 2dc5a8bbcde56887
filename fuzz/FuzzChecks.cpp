/*
 * Feeds arbitrary bytes to the engine's parsers and tests what they produce against rules that
 * must hold. A check returns an empty string when its rules hold and a description of the broken
 * rule otherwise. Where a check catches a parser's exception for malformed input, that counts as a
 * pass; other exceptions leave the check. Targets gives each check a name and FindTarget looks it
 * up. The SDK and localization checks go through services of the current engine, so they need one
 * running.
 */
#include "fuzz/FuzzChecks.h"

#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/base/BinaryGraph.h"
#include "engine/base/Exception.h"
#include "engine/core/Engine.h"
#include "engine/platform/JsonDialogue.h"
#include "engine/platform/JsonInput.h"
#include "engine/platform/Localization.h"
#include "engine/render/PngReader.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/RemoteConfigValue.h"
#include "engine/sdk/SdkConfig.h"
#include "services/ads/AdConfig.h"

namespace fuzzing {

namespace {

// A view, not a copy: it needs no terminating zero and is valid only as long as the input bytes
// are.
std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Compares trees rather than bytes, so input laid out differently from the encoder's own output
// still passes.
std::string CheckGraph(const uint8_t* data, size_t size) {
    try {
        engine::GraphValue v = engine::DecodeGraph(data, size);
        // A decoded tree encodes and decodes to itself.
        if (!(engine::DecodeGraph(engine::EncodeGraph(v)) == v)) {
            return "a decoded tree does not survive encoding";
        }
    } catch (const engine::SerializationException&) {
    }
    return {};
}

std::string CheckDataFile(const uint8_t* data, size_t size) {
    if (std::string e = CheckGraph(data, size); !e.empty()) {
        return e;
    }
    // The same bytes as a payload behind a valid header and checksum, so the parser itself is explored.
    std::vector<uint8_t> file = {'S', 'V', 'D', 'T', 1};
    file.insert(file.end(), data, data + size);
    // The checksum covers header and payload, so it is taken after both are in place and before
    // its own bytes are added.
    uint32_t crc = engine::Crc32(file.data(), file.size());
    // Lowest byte first: a checksum of 0x11223344 is appended as 44 33 22 11.
    for (int i = 0; i < 4; ++i) {
        file.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    }
    return CheckGraph(file.data(), file.size());
}

// Both ends are included; NaN and the infinities never pass.
bool Between(double v, double lo, double hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

std::string CheckSdkJson(const uint8_t* data, size_t size) {
    auto& config = engine::Engine::Current().GetService<engine::sdk::SdkConfig>();
    // The outcome of the load isn't consulted: whatever it made of the text, the settings held
    // afterwards must be in range.
    config.LoadFromText(std::string(Text(data, size)), "sdk.json");
    const auto& s = config.Settings();
    // 31,536,000 seconds.
    const double year = 365.0 * 24 * 3600;
    for (double seconds :
         {s.mediation.initLatency, s.mediation.interstitial.loadLatency, s.mediation.interstitial.autoCloseSeconds,
          s.secondNetwork.initLatency, s.consent.latency, s.analytics.latency, s.remoteConfig.latency,
          s.remoteConfig.throttleSeconds, s.permissions.latency}) {
        if (!Between(seconds, 0, year)) {
            return "a time outside 0 to a year was accepted";
        }
    }
    // Rates are fractions, so 0.5 passes and 50 does not.
    for (double rate : {s.mediation.appOpen.fillRate, s.mediation.interstitial.fillRate, s.mediation.rewarded.fillRate,
                        s.mediation.banner.fillRate, s.mediation.mrec.fillRate}) {
        if (!Between(rate, 0, 1)) {
            return "a fill rate outside 0 to 1 was accepted";
        }
    }
    return {};
}

std::string CheckRemoteConfig(const uint8_t* data, size_t size) {
    auto values = engine::sdk::RemoteConfigService::ParseServer(Text(data, size), "remote_config.json");
    nlohmann::json root;
    std::string error;
    // A second, independent parse to judge ParseServer by: the two must agree on whether the text
    // is a JSON object. Valid JSON such as [1] counts as not parsed, so no values may come from
    // it.
    bool parsed = engine::JsonInput::Parse(Text(data, size), "remote_config.json", root, error) && root.is_object();
    if (!values) {
        return parsed ? "an object was refused" : std::string();
    }
    if (!parsed) {
        return "values were read from text that is not a JSON object";
    }
    for (const auto& [key, text] : *values) {
        // Strings as they are; any other value as JSON text that reads back to itself.
        const nlohmann::json& original = root.at(key);
        nlohmann::json again;
        // Non-strings are compared as parsed values, so 1.50 in the file may be kept as 1.5; a
        // string must match character for character.
        if (original.is_string() ? text != original.get<std::string>()
                                 : !engine::JsonInput::Parse(text, key, again, error) || again != original) {
            return "the value of " + key + " does not match the file";
        }
        engine::sdk::RemoteConfigValue value(text, engine::sdk::RemoteValueSource::Remote);
        // The text need not be a number, so an empty reading passes and only an actual result must
        // be finite. The plain readings after it are called just to exercise their conversions.
        std::optional<double> d = value.TryDoubleValue();
        if (d && !std::isfinite(*d)) {
            return "a number that is not finite was read for " + key;
        }
        (void)value.DoubleValue();
        (void)value.LongValue();
        std::optional<bool> b = value.TryBooleanValue();
        // The two readings are compared only when the checked one yields a value.
        if (b && *b != value.BooleanValue()) {
            return "the checked and plain truth readings of " + key + " differ";
        }
    }
    return {};
}

// Passes whenever Deserialize returns; the resulting config is not inspected. A fresh object for
// each input keeps earlier ones from affecting it.
std::string CheckAdConfig(const uint8_t* data, size_t size) {
    AdConfig config;
    config.Deserialize(std::string(Text(data, size)), "AdConfig.json");
    return {};
}

std::string CheckDialogue(const uint8_t* data, size_t size) {
    try {
        engine::JsonDialogue table = engine::JsonDialogue::Parse(Text(data, size));
        // Listing and lookup must agree: each text that All shows has to come back from Get under
        // the same key and code.
        for (const auto& [key, texts] : table.All()) {
            for (const auto& [code, text] : texts) {
                if (table.Get(key, code) != text) {
                    return "the text of " + key + "/" + code + " does not read back";
                }
            }
        }
    } catch (const engine::FormatException&) {
    }
    return {};
}

std::string CheckLocalization(const uint8_t* data, size_t size) {
    auto& localization = engine::Engine::Current().GetService<engine::Localization>();
    try {
        localization.LoadTableText("fuzz", Text(data, size));
    } catch (const engine::FormatException&) {
        return {};
    }
    const engine::JsonDialogue* table = localization.FindTable("fuzz");
    if (!table) {
        return "a parsed table was not kept";
    }
    for (const auto& [key, texts] : table->All()) {
        // The codes are fixed, whatever languages the table holds, so lookups of absent ones are
        // exercised too. The results are ignored.
        for (const char* code : {"en", "ko", "vi", "ru", "zh", "pt-BR"}) {
            (void)localization.GetString("fuzz", key, code);
        }
    }
    (void)localization.FindDecomposedTexts();
    // The service outlives this call. Removal comes after the last use of the table pointer, and
    // keeps this table from answering FindTable for a later input.
    localization.RemoveTable("fuzz");
    return {};
}

std::string CheckPng(const uint8_t* data, size_t size) {
    try {
        engine::Image image = engine::PngReader::Decode(data, size);
        // Each side must be from 1 to MaxSide inclusive.
        if (image.Width() <= 0 || image.Height() <= 0 || image.Width() > static_cast<int>(engine::PngReader::MaxSide) ||
            image.Height() > static_cast<int>(engine::PngReader::MaxSide)) {
            return "an image of " + std::to_string(image.Width()) + " x " + std::to_string(image.Height()) +
                   " was decoded";
        }
    } catch (const engine::IOException&) {
    }
    return {};
}

std::string CheckWav(const uint8_t* data, size_t size) {
    engine::AudioClip clip;
    std::string reason;
    // A failed load must leave the new clip as empty as it started.
    if (!clip.LoadWavBytes(data, size, &reason)) {
        return clip.IsEmpty() ? std::string() : "a refused file changed the clip";
    }
    if (clip.Channels() < 1 || clip.Channels() > 2 || clip.SampleRate() <= 0 ||
        clip.SampleRate() > engine::AudioClip::kMaxSampleRate) {
        return "a clip of " + std::to_string(clip.Channels()) + " channels at " + std::to_string(clip.SampleRate()) +
               " Hz was decoded";
    }
    // The format decides which of the two arrays is counted.
    size_t samples =
        clip.Format() == engine::SampleFormat::Int16 ? clip.Int16Samples().size() : clip.FloatSamples().size();
    // Samples are counted per channel: 100 stereo frames need 200. The count may not exceed the
    // file's size in bytes either, which bounds what a small file can expand to.
    if (samples != static_cast<size_t>(clip.FrameCount()) * static_cast<size_t>(clip.Channels()) || samples > size) {
        return "the sample count does not match the frames or the file";
    }
    // Looks at frames 0, 997, 1994 and so on, first channel only, so long clips stay quick to
    // check; a clip without frames skips the loop.
    for (int64_t f = 0; f < clip.FrameCount(); f += 997) {
        // Float files may go past full scale, but never to a NaN or an infinity.
        if (!std::isfinite(clip.Sample(f, 0))) {
            return "a sample that is not finite";
        }
    }
    return {};
}

} // namespace

// Built on the first call and unchanged until the program ends, so the pointers FindTarget hands
// out stay valid.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"data_file", CheckDataFile},
        {"sdk_json", CheckSdkJson},
        {"remote_config", CheckRemoteConfig},
        {"ad_config", CheckAdConfig},
        {"dialogue", CheckDialogue},
        {"localization", CheckLocalization},
        {"png", CheckPng},
        {"wav", CheckWav},
    };
    return targets;
}

// The name must match exactly, including case; an unknown one gives null, which the caller has to
// test for.
const Target* FindTarget(const std::string& name) {
    for (const Target& t : Targets()) {
        if (name == t.name) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace fuzzing
