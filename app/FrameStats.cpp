#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace app {

namespace {

struct Summary {
    double mean = 0, median = 0, p99 = 0, max = 0;
};

/// Nearest-rank percentiles over a copy of the samples, in milliseconds.
Summary Summarise(const std::vector<double>& seconds) {
    Summary s;
    if (seconds.empty()) {
        return s;
    }
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    auto rank = [&](double p) {
        const size_t n = sorted.size();
        const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(n)));
        return sorted[std::clamp<size_t>(i, 1, n) - 1];
    };
    s.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size()) * 1000;
    s.median = rank(0.5) * 1000;
    s.p99 = rank(0.99) * 1000;
    s.max = sorted.back() * 1000;
    return s;
}

nlohmann::json ToJson(const Summary& s) {
    return {{"mean_ms", s.mean}, {"median_ms", s.median}, {"p99_ms", s.p99}, {"max_ms", s.max}};
}

} // namespace

void FrameStats::AddFrame(int64_t frameNumber, const engine::Engine& engine, double extraDrawing, double present,
                          bool drawn, double secondsSinceStart) {
    using engine::FramePhase;
    const auto& p = engine.LastPhaseSeconds();
    auto at = [&](FramePhase phase) { return p[static_cast<size_t>(phase)]; };
    std::array<double, kPhaseCount> split{};
    split[Tweens] = at(FramePhase::Animations);
    split[Layout] = at(FramePhase::LateUpdate) + at(FramePhase::Destruction);
    split[Drawing] = at(FramePhase::Render) + extraDrawing;
    split[Present] = present;
    split[Update] = std::accumulate(p.begin(), p.end(), 0.0) - split[Tweens] - split[Layout] - at(FramePhase::Render);
    AddFrame(frameNumber, split, drawn, secondsSinceStart);
}

void FrameStats::AddFrame(int64_t frameNumber, const std::array<double, kPhaseCount>& phases, bool drawn,
                          double secondsSinceStart) {
    totals_.push_back(std::accumulate(phases.begin(), phases.end(), 0.0));
    for (size_t i = 0; i < kPhaseCount; ++i) {
        phases_[i].push_back(phases[i]);
    }
    numbers_.push_back(frameNumber);
    if (drawn && !firstDrawn_) {
        firstDrawn_ = secondsSinceStart;
    }
}

double FrameStats::PeakRssMb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

std::string FrameStats::ToJson() const {
    nlohmann::json j = ::app::ToJson(Summarise(totals_));
    j["frames"] = totals_.size();
    nlohmann::json phases = nlohmann::json::object();
    for (size_t i = 0; i < kPhaseCount; ++i) {
        phases[kPhaseNames[i]] = ::app::ToJson(Summarise(phases_[i]));
    }
    j["phases"] = phases;
    if (!totals_.empty()) {
        const size_t slowest = static_cast<size_t>(std::max_element(totals_.begin(), totals_.end()) - totals_.begin());
        j["slowest_frame"] = numbers_[slowest];
    } else {
        j["slowest_frame"] = nullptr;
    }
    j["peak_rss_mb"] = PeakRssMb();
    j["startup_to_first_frame_ms"] = firstDrawn_ ? nlohmann::json(*firstDrawn_ * 1000) : nlohmann::json(nullptr);
    return j.dump(2) + "\n";
}

std::string FrameStats::Summary() const {
    const ::app::Summary s = Summarise(totals_);
    char line[256];
    std::snprintf(line, sizeof line,
                  "%zu frames, mean %.2f ms, median %.2f ms, p99 %.2f ms, max %.2f ms, peak RSS %.0f MB",
                  totals_.size(), s.mean, s.median, s.p99, s.max, PeakRssMb());
    std::string out = line;
    if (firstDrawn_) {
        std::snprintf(line, sizeof line, ", first frame drawn %.0f ms after start", *firstDrawn_ * 1000);
        out += line;
    }
    return out;
}

bool FrameStats::Write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToJson();
    out.close();
    return static_cast<bool>(out);
}

} // namespace app
