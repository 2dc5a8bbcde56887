#pragma once
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/base/Math.h"

namespace engine {
class Engine;
}

namespace app {

/// Plays an input script against a running engine, frame by frame: the frame loop (headless or the window's)
/// calls `BeforeFrame` before each frame and `AfterFrame` after it. Times are seconds of unscaled game time.
class ScriptRunner {
public:
    enum class State { Running, Finished, Quit, Failed };

    struct Options {
        /// Where relative shot paths go; the persistent data directory when empty.
        std::string shotDir;
    };

    ScriptRunner(engine::Engine& engine, Script script, Options options);

    /// Runs commands until one needs a frame to pass; the state after that.
    State BeforeFrame();
    /// Lets the frame's time pass on a fixed local clock.
    void AfterFrame(double seconds);
    State GetState() const { return state_; }
    /// FILE:LINE, what was expected and what was found, once failed.
    const std::string& Failure() const { return failure_; }
    /// Paths of the pictures written by shot commands, in order.
    const std::vector<std::string>& Shots() const { return shots_; }
    /// The script line of the command in progress (the frame statistics tell frames by it); 0 past the end.
    int CurrentLine() const { return next_ < script_.commands.size() ? script_.commands[next_].line : 0; }

private:
    enum class Step { Done, NeedFrame, Fail };
    Step Run(const ScriptCommand& c);
    Step Fail(const ScriptCommand& c, const std::string& expected, const std::string& found);
    std::string FoundFor(const std::string& name) const;
    /// The centre of NAME's screen rectangle, or a failure.
    bool Resolve(const ScriptCommand& c, const std::string& name, engine::Vector2& point, engine::Rect* rect = nullptr);
    Step Gesture(engine::Vector2 from, engine::Vector2 to, double seconds);
    std::string ShotPath(const std::string& file) const;

    engine::Engine& engine_;
    engine::AutomationDriver driver_;
    Script script_;
    Options options_;
    size_t next_ = 0;
    State state_ = State::Running;
    std::string failure_;
    std::vector<std::string> shots_;

    // The command in progress.
    bool started_ = false;
    int phase_ = 0;
    double startTime_ = 0;
    int64_t startFrame_ = 0;
    double seconds_ = 0;
    engine::Vector2 from_, to_;
};

} // namespace app
