#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

/// What a frame showed, besides its timings: the scene and screen it belongs to and the events that make it
/// no steady frame of that screen.
struct FrameInfo {
    /// A scene change asked for in this frame: the scene and the least time its loading presentation lasts.
    struct Request {
        std::string scene;
        double minLoadSeconds = 0;
    };
    /// The active scene's name at the end of the frame.
    std::string scene;
    /// What covers the scene (a popup, the loading cover); empty for the scene itself.
    std::string screen;
    /// A scene was activated (built and launched) in this frame.
    bool sceneActivated = false;
    /// A snapshot picture was taken (and encoded) in this frame.
    bool capture = false;
    std::optional<Request> request;
    /// Nothing covers the scene against the player's finger.
    bool takesInput = true;
    /// The input script's line in progress, 0 without one.
    int scriptLine = 0;
};

/// Frame-time statistics of one run: wall time of each frame's work, split by phase, per scene and screen, and
/// the latency of each scene change; written as JSON at exit.
class FrameStats {
public:
    enum Phase : size_t { Update = 0, Tweens, Layout, Drawing, Present, kPhaseCount };
    static constexpr std::array<const char*, kPhaseCount> kPhaseNames = {"update", "tweens", "layout", "drawing",
                                                                         "present"};
    /// Frames of a screen are told apart: scene activations are counted by the change latency, snapshots by
    /// their encoding, and only the rest are the screen's steady frames.
    enum class Kind { Steady, Load, Capture };

    /// Frames of one kind on one screen: their totals, and the busiest one.
    struct Group {
        std::vector<double> totals;
        int64_t busiestFrame = 0;
        double busiestTotal = 0;
        double busiestDrawing = 0;
        void Add(int64_t frame, double total, double drawing);
    };

    /// One scene change: from the frame that asked for it (the plain load's frame, or the loading request) to
    /// the first frame of the new scene that takes input.
    struct Transition {
        std::string from, to;
        int64_t requestFrame = 0;
        int64_t interactiveFrame = 0;
        double minLoadSeconds = 0;
        /// Wall time between the ends of the two frames.
        double wallSeconds = 0;
        /// The same at real-time pace: each frame lasts its frame time or its work, whichever is longer.
        double pacedSeconds = 0;
        bool finished = false;
        /// Frames ran in real time (the window's), where the wall time is the latency itself.
        bool realTime = false;
        /// The latency beyond the minimum load time: paced time for fixed-step frames, else wall time.
        double BeyondMinimum() const;
    };

    /// Records one frame: the engine's phase timings of its last step plus drawing and presenting done outside
    /// it (seconds); `drawn` tells whether the frame was drawn, for the start-up time.
    void AddFrame(int64_t frameNumber, const engine::Engine& engine, double extraDrawing, double present, bool drawn,
                  double secondsSinceStart, double frameSeconds, const FrameInfo& info);
    /// Same, from already split phase times (seconds); `secondsSinceStart` is taken at the frame's end and
    /// `frameSeconds` is the game's (unscaled) time of the frame.
    void AddFrame(int64_t frameNumber, const std::array<double, kPhaseCount>& phases, bool drawn,
                  double secondsSinceStart, double frameSeconds = 0, const FrameInfo& info = {});

    /// Frames run in real time from now on (the window's loop) rather than on a fixed step.
    void SetRealTime(bool realTime) { realTime_ = realTime; }
    size_t Frames() const { return totals_.size(); }
    /// Scene changes in order; the last one is unfinished while its new scene does not take input yet.
    std::vector<Transition> Transitions() const;
    /// The statistics as JSON text (times in milliseconds, memory in MB).
    std::string ToJson() const;
    /// One line for people: frames, mean, p99 and max.
    std::string Summary() const;
    /// Writes ToJson to `path`; false when it cannot.
    bool Write(const std::string& path) const;

    /// The process's peak resident set size in MB.
    static double PeakRssMb();

private:
    /// One of a scene's busiest steady frames.
    struct Busy {
        int64_t frame;
        double total, drawing;
        std::string screen;
        int scriptLine;
    };
    static constexpr size_t kBusiestKept = 5;
    /// Steady frames above it are counted by script line, to find what makes them busy.
    static constexpr double kBudgetSeconds = 0.008;
    struct SceneGroups {
        std::array<Group, 3> kinds;
        /// The busiest steady frames, busiest first.
        std::vector<Busy> busiest;
        std::map<int, int> overBudgetByLine;
        /// Steady frames by screen.
        std::map<std::string, Group> screens;
    };

    bool realTime_ = false;
    std::vector<double> totals_;
    std::array<std::vector<double>, kPhaseCount> phases_;
    std::vector<int64_t> numbers_;
    std::optional<double> firstDrawn_;
    std::map<std::string, SceneGroups> scenes_;
    Group steady_;
    std::vector<Transition> transitions_;
    std::optional<Transition> pending_;
    bool pendingActivated_ = false;
    // The previous frame, where a plain scene load was asked for.
    std::optional<int64_t> lastNumber_;
    std::string lastScene_;
    double lastEnd_ = 0;
};

} // namespace app
