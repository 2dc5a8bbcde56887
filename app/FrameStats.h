#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

/// Frame-time statistics of one run: wall time of each frame's work, split by phase, written as JSON at exit.
class FrameStats {
public:
    enum Phase : size_t { Update = 0, Tweens, Layout, Drawing, Present, kPhaseCount };
    static constexpr std::array<const char*, kPhaseCount> kPhaseNames = {"update", "tweens", "layout", "drawing",
                                                                         "present"};

    /// Records one frame: the engine's phase timings of its last step plus drawing and presenting done outside
    /// it (seconds); `drawn` tells whether the frame was drawn, for the start-up time.
    void AddFrame(int64_t frameNumber, const engine::Engine& engine, double extraDrawing, double present, bool drawn,
                  double secondsSinceStart);
    /// Same, from already split phase times (seconds), for tests.
    void AddFrame(int64_t frameNumber, const std::array<double, kPhaseCount>& phases, bool drawn,
                  double secondsSinceStart);

    size_t Frames() const { return totals_.size(); }
    /// The statistics as JSON text (times in milliseconds, memory in MB).
    std::string ToJson() const;
    /// One line for people: frames, mean, p99 and max.
    std::string Summary() const;
    /// Writes ToJson to `path`; false when it cannot.
    bool Write(const std::string& path) const;

    /// The process's peak resident set size in MB.
    static double PeakRssMb();

private:
    std::vector<double> totals_;
    std::array<std::vector<double>, kPhaseCount> phases_;
    std::vector<int64_t> numbers_;
    std::optional<double> firstDrawn_;
};

} // namespace app
