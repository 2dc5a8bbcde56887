/*
 * Plays a parsed script against the running engine through a driver that presses, moves and
 * releases the pointer. BeforeFrame runs commands until one needs a frame, fails or quits;
 * AfterFrame then passes the frame's duration to the driver. A command that spans frames is run
 * again from its top each time and finds its place by phase_, the start time or frame and the
 * stored gesture points, fields that the commands share. Commands must come from ParseScript, as
 * their words are indexed and parsed values dereferenced without another test. The first failure
 * ends the run and leaves its message in failure_.
 */
#include "app/ScriptRunner.h"

#include <filesystem>

#include "app/ScriptValues.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/sdk/Reachability.h"

namespace app {

namespace {

// Seconds that until and until-scene wait when the script gives no time.
constexpr double kDefaultTimeout = 30.0;
// Seconds a drag or drag-at lasts when the script gives no time.
constexpr double kDefaultDrag = 0.5;
constexpr double kSwipeSeconds = 0.2;
// Waits end on the frame that reaches their time; the clock's sum of frame times may fall short by rounding.
constexpr double kTimeSlack = 1e-6;

std::string Join(const std::vector<std::string>& items) {
    if (items.empty()) {
        return "none";
    }
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : ", ") + item;
    }
    return out;
}

// The part after the last '/': 'Popup/Close' gives 'Close', and a name without a slash stays
// whole.
std::string LastName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// A script's `\n` stands for a line break; a shown line break also matches a blank.
bool TextMatches(const std::string& shown, const std::string& wanted) {
    std::string unescaped;
    for (size_t i = 0; i < wanted.size(); ++i) {
        // Only a backslash followed by 'n' is replaced, and both characters are consumed; a
        // backslash before something else, or at the end, stays as written.
        if (wanted[i] == '\\' && i + 1 < wanted.size() && wanted[i + 1] == 'n') {
            unescaped += '\n';
            ++i;
        } else {
            unescaped += wanted[i];
        }
    }
    if (shown == unescaped) {
        return true;
    }
    // Shown breaks become blanks but those of the wanted text do not, so a script writes the
    // breaks either all as \n or all as blanks. For a shown text of three lines a, b, c, both
    // 'a\nb\nc' and 'a b c' match, while 'a b\nc' does not.
    std::string flat = shown;
    for (char& ch : flat) {
        if (ch == '\n') {
            ch = ' ';
        }
    }
    return flat == unescaped;
}

} // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, Script script, Options options)
    : engine_(engine), driver_(engine), script_(std::move(script)), options_(std::move(options)) {}

ScriptRunner::State ScriptRunner::BeforeFrame() {
    // Commands that need no frame follow each other within one call, so several checks in a row
    // look at the same frame. An empty script finishes on the first call.
    while (state_ == State::Running && next_ < script_.commands.size()) {
        const ScriptCommand& c = script_.commands[next_];
        // Runs once per command, not once per frame. Every command thus starts in phase 0, with
        // its time and frame counted from here rather than from the start of the script.
        if (!started_) {
            engine::Log::Info("Script " + script_.file + ":" + std::to_string(c.line) + ": " + c.text);
            started_ = true;
            phase_ = 0;
            startTime_ = engine_.UnscaledTime();
            startFrame_ = engine_.FrameCount();
        }
        if (c.verb == "quit") {
            state_ = State::Quit;
            break;
        }
        const Step step = Run(c);
        // next_ and started_ stay as they are, so the next call resumes this same command.
        if (step == Step::NeedFrame) {
            return state_;
        }
        if (step == Step::Fail) {
            state_ = State::Failed;
            break;
        }
        ++next_;
        started_ = false;
    }
    // Still Running here means that the commands ran out; Quit and Failed have left the loop with
    // their own state and must not be overwritten.
    if (state_ == State::Running) {
        state_ = State::Finished;
    }
    return state_;
}

void ScriptRunner::AfterFrame(double seconds) {
    driver_.Elapse(seconds);
}

// Searches by the last name only, so that a failed path also lists objects of the same name
// elsewhere in the hierarchy, which shows a wrong or changed parent.
std::string ScriptRunner::FoundFor(const std::string& name) const {
    const std::string last = LastName(name);
    return "active scene '" + driver_.Query().ActiveSceneName() + "'; active objects named '" + last +
           "': " + Join(driver_.Query().ActivePathsNamed(last));
}

// Returns Step::Fail so that a command can record its message and end in one statement. Resolve
// drops that value and returns false, and its callers return Step::Fail themselves.
ScriptRunner::Step ScriptRunner::Fail(const ScriptCommand& c, const std::string& expected, const std::string& found) {
    failure_ =
        script_.file + ":" + std::to_string(c.line) + ": " + c.text + ": expected " + expected + "; found " + found;
    return Step::Fail;
}

// Gives the centre of the object's screen rectangle, and the rectangle too if `rect` is not null.
// On false the failure message is already set and neither output has been written.
bool ScriptRunner::Resolve(const ScriptCommand& c, const std::string& name, engine::Vector2& point,
                           engine::Rect* rect) {
    engine::GameObject* go = driver_.Query().FindTopmost(name);
    if (!go) {
        Fail(c, "an active object '" + name + "'", FoundFor(name));
        return false;
    }
    std::optional<engine::Rect> r = engine::SceneQuery::ScreenRect(*go);
    if (!r) {
        Fail(c, "'" + name + "' to have a place on screen",
             "'" + engine::SceneQuery::HierarchyPath(*go) + "', which has neither a rect transform nor a sprite");
        return false;
    }
    point = r->center();
    if (rect) {
        *rect = *r;
    }
    return true;
}

// The arguments count only in phase 0, which stores them; later calls work from the stored values,
// so the path stays fixed even if the objects it was taken from move.
ScriptRunner::Step ScriptRunner::Gesture(engine::Vector2 from, engine::Vector2 to, double seconds) {
    const double now = engine_.UnscaledTime();
    switch (phase_) {
    case 0:
        from_ = from;
        to_ = to;
        seconds_ = seconds;
        startTime_ = now;
        driver_.PointerDown(from_);
        phase_ = 1;
        return Step::NeedFrame;
    case 1: {
        // The share of the way covered. A drag of 0.5 s is at 0.2 after 0.1 s, so the pointer is a
        // fifth of the way along. A time of 0 gives 1 at once and avoids the division: press in
        // one frame, move and release in the next.
        const double f = seconds_ > 0 ? (now - startTime_) / seconds_ : 1.0;
        if (f + kTimeSlack < 1.0) {
            driver_.PointerMove(from_ + (to_ - from_) * static_cast<float>(f));
            return Step::NeedFrame;
        }
        // Moves to the exact end before releasing, as the last step may have stopped short of it.
        driver_.PointerMove(to_);
        driver_.PointerUp(to_);
        phase_ = 2;
        // One more frame is asked for after the release, so that a frame runs with it before the
        // next command looks at the result.
        return Step::NeedFrame;
    }
    default:
        return Step::Done;
    }
}

std::string ScriptRunner::ShotPath(const std::string& file) const {
    if (std::filesystem::path(file).is_absolute()) {
        return file;
    }
    // A relative name goes below the shot directory of the options, or below the application's
    // persistent data path when none is set.
    const std::string base = options_.shotDir.empty() ? engine_.GetAppInfo().PersistentDataPath() : options_.shotDir;
    return (std::filesystem::path(base) / file).string();
}

ScriptRunner::Step ScriptRunner::Run(const ScriptCommand& c) {
    const std::string& v = c.verb;
    const auto& w = c.words;
    const engine::SceneQuery& query = driver_.Query();
    const double now = engine_.UnscaledTime();

    if (v == "wait") {
        const double s = *ParseScriptSeconds(w[0]);
        if (driver_.Paused()) {
            // A suspended application gets no frames; only the clock moves on.
            driver_.Elapse(s);
            return Step::Done;
        }
        // Begun at 2.0 s, 'wait 0.5' ends on the first frame whose time is at least 2.5 s less the
        // slack. 'wait 0' ends in the same call.
        return now + kTimeSlack >= startTime_ + s ? Step::Done : Step::NeedFrame;
    }
    if (v == "frames") {
        const int64_t n = *ParseScriptFrames(w[0]);
        if (driver_.Paused()) {
            // While paused the frames are not run but converted to time: 5 frames at a frame time
            // of 0.02 s move the clock by 0.1 s.
            driver_.Elapse(static_cast<double>(n) * engine_.GetOptions().frameTime);
            return Step::Done;
        }
        return engine_.FrameCount() >= startFrame_ + n ? Step::Done : Step::NeedFrame;
    }
    if (v == "until" || v == "until-scene") {
        const double timeout = w.size() > 1 ? *ParseScriptSeconds(w[1]) : kDefaultTimeout;
        const bool met = v == "until" ? !query.FindActive(w[0]).empty() : query.ActiveSceneName() == w[0];
        // Tested before the timeout, so a condition met on the very last frame still counts, and a
        // timeout of 0 checks exactly once.
        if (met) {
            return Step::Done;
        }
        if (now + kTimeSlack >= startTime_ + timeout) {
            char waited[32];
            // %g prints 30 as '30', where std::to_string would print '30.000000'.
            std::snprintf(waited, sizeof waited, "%g", timeout);
            return v == "until" ? Fail(c, "an active object '" + w[0] + "' within " + waited + " s", FoundFor(w[0]))
                                : Fail(c, "scene '" + w[0] + "' within " + waited + " s",
                                       "active scene '" + query.ActiveSceneName() + "'");
        }
        return Step::NeedFrame;
    }
    if (v == "tap" || v == "tap-at") {
        // Press, release and completion fall into three successive calls, so a frame runs between
        // press and release and another after the release. The point is kept in from_, so the
        // release hits the same place even if the object has moved.
        if (phase_ == 0) {
            if (v == "tap") {
                if (!Resolve(c, w[0], from_)) {
                    return Step::Fail;
                }
            } else {
                from_ = driver_.ReferenceToScreen({*ParseScriptCoordinate(w[0]), *ParseScriptCoordinate(w[1])});
            }
            driver_.PointerDown(from_);
            phase_ = 1;
            return Step::NeedFrame;
        }
        if (phase_ == 1) {
            driver_.PointerUp(from_);
            phase_ = 2;
            return Step::NeedFrame;
        }
        return Step::Done;
    }
    if (v == "hold") {
        if (phase_ == 0) {
            if (!Resolve(c, w[0], from_)) {
                return Step::Fail;
            }
            driver_.PointerDown(from_);
            startTime_ = now;
            phase_ = 1;
            return Step::NeedFrame;
        }
        if (phase_ == 1) {
            // Timed from the press; the release comes on the first frame that reaches the given
            // seconds.
            if (now + kTimeSlack < startTime_ + *ParseScriptSeconds(w[1])) {
                return Step::NeedFrame;
            }
            driver_.PointerUp(from_);
            phase_ = 2;
            return Step::NeedFrame;
        }
        return Step::Done;
    }
    if (v == "drag" || v == "drag-at" || v == "swipe") {
        // The end points are looked up only in the first call. Looking them up again would fail if
        // the gesture itself moved or hid one of the objects.
        if (phase_ > 0) {
            return Gesture(from_, to_, seconds_);
        }
        engine::Vector2 a, b;
        double s = kDefaultDrag;
        if (v == "drag") {
            // Stops at the first object that is not found, so the message names that one.
            if (!Resolve(c, w[0], a) || !Resolve(c, w[1], b)) {
                return Step::Fail;
            }
            s = w.size() > 2 ? *ParseScriptSeconds(w[2]) : kDefaultDrag;
        } else if (v == "drag-at") {
            a = driver_.ReferenceToScreen({*ParseScriptCoordinate(w[0]), *ParseScriptCoordinate(w[1])});
            b = driver_.ReferenceToScreen({*ParseScriptCoordinate(w[2]), *ParseScriptCoordinate(w[3])});
            s = w.size() > 4 ? *ParseScriptSeconds(w[4]) : kDefaultDrag;
        } else {
            engine::Rect r;
            engine::Vector2 centre;
            if (!Resolve(c, w[0], centre, &r)) {
                return Step::Fail;
            }
            // The swipe covers the middle 80% of the object's width at the height of its centre.
            // For a width of 200 centred at x = 100, half is 80: 'left' runs from 180 to 20,
            // 'right' from 20 to 180.
            const float half = r.width * 0.4f;
            const float sign = w[1] == "left" ? -1.0f : 1.0f;
            a = {centre.x - sign * half, centre.y};
            b = {centre.x + sign * half, centre.y};
            s = kSwipeSeconds;
        }
        return Gesture(a, b, s);
    }
    if (v == "shot") {
        const std::string path = ShotPath(c.rest);
        try {
            driver_.WriteFrame(path);
        } catch (const std::exception& e) {
            // An exception from writing becomes a failure of this command, with its text as what
            // was found, instead of leaving BeforeFrame.
            return Fail(c, "to write " + path, e.what());
        }
        engine::Log::Info("Script shot written: " + path);
        shots_.push_back(path);
        return Step::Done;
    }
    if (v == "expect-scene") {
        return query.ActiveSceneName() == w[0]
                   ? Step::Done
                   : Fail(c, "scene '" + w[0] + "'", "active scene '" + query.ActiveSceneName() + "'");
    }
    if (v == "expect") {
        // Looks once and does not wait; a script that has to wait for an object puts an until
        // before it.
        return query.FindActive(w[0]).empty() ? Fail(c, "an active object '" + w[0] + "'", FoundFor(w[0])) : Step::Done;
    }
    if (v == "expect-not") {
        std::vector<std::string> paths;
        // The paths are collected to name in the message each object that should not be there.
        for (engine::GameObject* go : query.FindActive(w[0])) {
            paths.push_back(engine::SceneQuery::HierarchyPath(*go));
        }
        return paths.empty() ? Step::Done
                             : Fail(c, "no active object '" + w[0] + "'",
                                    "active scene '" + query.ActiveSceneName() + "'; " + Join(paths));
    }
    if (v == "expect-text") {
        // Only the topmost object of that name is compared; others with the same name are not
        // tried.
        engine::GameObject* go = query.FindTopmost(w[0]);
        if (!go) {
            return Fail(c, "an active object '" + w[0] + "' showing '" + c.rest + "'", FoundFor(w[0]));
        }
        const std::optional<std::string> shown = engine::SceneQuery::ShownText(*go);
        if (!shown) {
            return Fail(c, "'" + w[0] + "' to show '" + c.rest + "'",
                        "'" + engine::SceneQuery::HierarchyPath(*go) + "', which has no text label");
        }
        return TextMatches(*shown, c.rest)
                   ? Step::Done
                   : Fail(c, "'" + w[0] + "' to show '" + c.rest + "'",
                          "'" + *shown + "' (on '" + engine::SceneQuery::HierarchyPath(*go) + "')");
    }
    if (v == "pause" || v == "resume") {
        driver_.SetPaused(v == "pause");
        return Step::Done;
    }
    if (v == "date") {
        driver_.SetLocalTime(*ParseScriptDate(w[0]));
        return Step::Done;
    }
    if (v == "network") {
        using engine::sdk::NetworkReachability;
        // The last case stands for wifi, as ParseScript lets no other word through.
        engine::sdk::Reachability::Current().Set(w[0] == "none" ? NetworkReachability::NotReachable
                                                 : w[0] == "carrier"
                                                     ? NetworkReachability::ReachableViaCarrierDataNetwork
                                                     : NetworkReachability::ReachableViaLocalAreaNetwork);
        return Step::Done;
    }
    // Reached by a verb that the parser's table knows but no branch above handles, so a new verb
    // needs an entry there and a branch here. quit never gets this far, since BeforeFrame handles
    // it.
    return Fail(c, "a known command", "'" + v + "'");
}

} // namespace app
