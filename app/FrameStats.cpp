/*
 * Collects the times of each frame and turns them into a JSON report and a one-line summary. The
 * AddFrame that takes the engine folds its phases into a few groups and hands them to the other
 * AddFrame, which files the frame by scene, kind and screen and follows scene changes from the
 * request until input is taken. Frames have to be added in order, because a change is measured
 * against the number, scene and end time of the frame before. Times stay in seconds until they are
 * reported.
 */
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
    // No samples give all zeros; going on would divide by zero and read the back of an empty list.
    if (seconds.empty()) {
        return s;
    }
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    auto rank = [&](double p) {
        const size_t n = sorted.size();
        // With 10 samples the median has rank ceil(5) = 5, the fifth smallest at index 4. The 99th
        // percentile has rank ceil(9.9) = 10, which is the maximum.
        const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(n)));
        // Keeps the rank between 1 and n, so that subtracting one cannot leave the list.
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

nlohmann::json GroupJson(const FrameStats::Group& g) {
    nlohmann::json j = ToJson(Summarise(g.totals));
    j["frames"] = g.totals.size();
    j["busiest_frame"] = g.busiestFrame;
    j["busiest_drawing_ms"] = g.busiestDrawing * 1000;
    return j;
}

} // namespace

void FrameStats::AddFrame(int64_t frameNumber, const engine::Engine& engine, double extraDrawing, double present,
                          bool drawn, double secondsSinceStart, double frameSeconds, const FrameInfo& info) {
    using engine::FramePhase;
    const auto& p = engine.LastPhaseSeconds();
    auto at = [&](FramePhase phase) { return p[static_cast<size_t>(phase)]; };
    std::array<double, kPhaseCount> split{};
    split[Tweens] = at(FramePhase::Animations);
    split[Layout] = at(FramePhase::LateUpdate) + at(FramePhase::Destruction);
    split[Drawing] = at(FramePhase::Render) + extraDrawing;
    split[Present] = present;
    // Whatever the other groups do not claim goes here. It subtracts the engine's own render time,
    // not split[Drawing], since extraDrawing is not part of the engine's sum. With 10 ms in all, 1
    // for tweens, 2 for layout and 3 for render, 4 ms remain.
    split[Update] = std::accumulate(p.begin(), p.end(), 0.0) - split[Tweens] - split[Layout] - at(FramePhase::Render);
    AddFrame(frameNumber, split, drawn, secondsSinceStart, frameSeconds, info);
}

void FrameStats::Group::Add(int64_t frame, double total, double drawing) {
    // The first frame is taken whatever its time, and of equally slow frames the earliest stays.
    if (totals.empty() || total > busiestTotal) {
        busiestTotal = total;
        busiestFrame = frame;
        busiestDrawing = drawing;
    }
    totals.push_back(total);
}

// The result can be negative, when a change took less time than its minimum.
double FrameStats::Transition::BeyondMinimum() const {
    // A real-time frame's time already holds the work of the frame before: summing both would count it twice.
    return (realTime ? wallSeconds : pacedSeconds) - minLoadSeconds;
}

void FrameStats::AddFrame(int64_t frameNumber, const std::array<double, kPhaseCount>& phases, bool drawn,
                          double secondsSinceStart, double frameSeconds, const FrameInfo& info) {
    const double total = std::accumulate(phases.begin(), phases.end(), 0.0);
    totals_.push_back(total);
    for (size_t i = 0; i < kPhaseCount; ++i) {
        phases_[i].push_back(phases[i]);
    }
    numbers_.push_back(frameNumber);
    if (drawn && !firstDrawn_) {
        firstDrawn_ = secondsSinceStart;
    }

    // An activation outranks a capture, so a frame with both counts as a load.
    const Kind kind = info.sceneActivated ? Kind::Load : info.capture ? Kind::Capture : Kind::Steady;
    SceneGroups& scene = scenes_[info.scene];
    scene.kinds[static_cast<size_t>(kind)].Add(frameNumber, total, phases[Drawing]);
    // Screens, the budget and the busiest list see steady frames only, so that loads and captures
    // do not hide slow ordinary frames.
    if (kind == Kind::Steady) {
        scene.screens[info.screen].Add(frameNumber, total, phases[Drawing]);
        if (total > kBudgetSeconds) {
            ++scene.overBudgetByLine[info.scriptLine];
        }
        auto& busiest = scene.busiest;
        // The list runs from slowest to fastest, and the new frame goes before the first entry it
        // beats. If three were kept at 9, 7 and 5 ms, a frame of 8 would go between 9 and 7 and
        // push out 5, while one of 4 would find no place.
        const auto at = std::find_if(busiest.begin(), busiest.end(), [&](const Busy& b) { return total > b.total; });
        if (busiest.size() < kBusiestKept || at != busiest.end()) {
            busiest.insert(at, Busy{frameNumber, total, phases[Drawing], info.screen, info.scriptLine});
            if (busiest.size() > kBusiestKept) {
                busiest.pop_back();
            }
        }
        steady_.Add(frameNumber, total, phases[Drawing]);
    }

    // A scene activated without a request was a plain load, asked for by the frame before.
    if (!pending_ && info.sceneActivated && lastNumber_) {
        pending_ = Transition{lastScene_, info.scene, *lastNumber_};
        // While a change is pending, wallSeconds holds its starting time, and it becomes a
        // duration when the change finishes. pendingActivated_ needs no reset here, because this
        // same activation sets it just below.
        pending_->wallSeconds = lastEnd_;
        pending_->realTime = realTime_;
    }
    if (pending_) {
        Transition& t = *pending_;
        // Counts the longer of the frame's time and its work: 5 ms of work in a 16.7 ms frame adds
        // 16.7, but 40 ms of work adds 40. The frame that made a request is not included, as its
        // change becomes pending only after this step.
        t.pacedSeconds += std::max(frameSeconds, total);
        if (info.sceneActivated) {
            pendingActivated_ = true;
            t.to = info.scene;
        }
        // Input taken before the activation still belongs to the old scene. The activation may
        // have come in an earlier frame, so it is remembered in a flag.
        if (pendingActivated_ && info.takesInput) {
            t.interactiveFrame = frameNumber;
            t.wallSeconds = secondsSinceStart - t.wallSeconds;
            t.finished = true;
            transitions_.push_back(t);
            pending_.reset();
        }
    } else if (info.request) {
        // Requests while a change is under way are dropped by the loading screen, and so here.
        pending_ = Transition{info.scene, info.request->scene, frameNumber};
        pending_->minLoadSeconds = info.request->minLoadSeconds;
        pending_->wallSeconds = secondsSinceStart;
        pending_->realTime = realTime_;
        pendingActivated_ = false;
    }
    // Updated last, because the steps above need the values of the frame before.
    lastNumber_ = frameNumber;
    lastScene_ = info.scene;
    lastEnd_ = secondsSinceStart;
}

std::vector<FrameStats::Transition> FrameStats::Transitions() const {
    std::vector<Transition> all = transitions_;
    if (pending_) {
        all.push_back(*pending_);
        // Only the copy gets a duration, up to the end of the last frame. pending_ keeps its
        // starting time for frames still to come, and finished stays false in the report.
        all.back().wallSeconds = lastEnd_ - pending_->wallSeconds;
    }
    return all;
}

double FrameStats::PeakRssMb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

std::string FrameStats::ToJson() const {
    // The member function of the same name hides the free one inside this class, so the namespace
    // has to be spelled out.
    nlohmann::json j = ::app::ToJson(Summarise(totals_));
    j["frames"] = totals_.size();
    nlohmann::json phases = nlohmann::json::object();
    for (size_t i = 0; i < kPhaseCount; ++i) {
        phases[kPhaseNames[i]] = ::app::ToJson(Summarise(phases_[i]));
    }
    j["phases"] = phases;
    if (!totals_.empty()) {
        // Both lists grow by one entry per frame, so an index into the totals also finds the frame
        // number. Of equal times the first is reported.
        const size_t slowest = static_cast<size_t>(std::max_element(totals_.begin(), totals_.end()) - totals_.begin());
        j["slowest_frame"] = numbers_[slowest];
    } else {
        j["slowest_frame"] = nullptr;
    }
    j["steady"] = GroupJson(steady_);

    static constexpr std::array<const char*, 3> kKindNames = {"steady", "load", "capture"};
    nlohmann::json scenes = nlohmann::json::object();
    for (const auto& [name, groups] : scenes_) {
        nlohmann::json scene = nlohmann::json::object();
        for (size_t k = 0; k < groups.kinds.size(); ++k) {
            // A kind without frames has no key at all, so readers of the report must allow for its
            // absence.
            if (!groups.kinds[k].totals.empty()) {
                scene[kKindNames[k]] = GroupJson(groups.kinds[k]);
            }
        }
        nlohmann::json screens = nlohmann::json::object();
        for (const auto& [screen, group] : groups.screens) {
            // Steady frames recorded with an empty screen name are listed under "scene".
            screens[screen.empty() ? "scene" : screen] = GroupJson(group);
        }
        scene["screens"] = screens;
        nlohmann::json busiest = nlohmann::json::array();
        for (const Busy& b : groups.busiest) {
            busiest.push_back({{"frame", b.frame},
                               {"ms", b.total * 1000},
                               {"drawing_ms", b.drawing * 1000},
                               {"screen", b.screen},
                               {"script_line", b.scriptLine}});
        }
        scene["busiest_steady"] = busiest;
        nlohmann::json over = nlohmann::json::object();
        for (const auto& [line, count] : groups.overBudgetByLine) {
            over[std::to_string(line)] = count;
        }
        scene["over_8ms_by_script_line"] = over;
        scenes[name] = scene;
    }
    j["scenes"] = scenes;

    nlohmann::json changes = nlohmann::json::array();
    for (const Transition& t : Transitions()) {
        nlohmann::json c = {{"from", t.from},
                            {"to", t.to},
                            {"request_frame", t.requestFrame},
                            {"min_load_ms", t.minLoadSeconds * 1000},
                            {"wall_ms", t.wallSeconds * 1000},
                            {"paced_ms", t.pacedSeconds * 1000},
                            {"finished", t.finished},
                            {"real_time", t.realTime}};
        // An unfinished change gets null here and for the excess below, since a 0 could be taken
        // for a measured value.
        c["interactive_frame"] = t.finished ? nlohmann::json(t.interactiveFrame) : nlohmann::json(nullptr);
        c["beyond_min_ms"] = t.finished ? nlohmann::json(t.BeyondMinimum() * 1000) : nlohmann::json(nullptr);
        changes.push_back(c);
    }
    j["transitions"] = changes;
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
    if (!steady_.totals.empty()) {
        // The buffer can be used again because its first text was already copied into out.
        std::snprintf(line, sizeof line, ", busiest steady frame %.2f ms (#%lld)", steady_.busiestTotal * 1000,
                      static_cast<long long>(steady_.busiestFrame));
        out += line;
    }
    if (firstDrawn_) {
        std::snprintf(line, sizeof line, ", first frame drawn %.0f ms after start", *firstDrawn_ * 1000);
        out += line;
    }
    return out;
}

bool FrameStats::Write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToJson();
    // Closing writes out what is still buffered, so a late write error sets the stream's state
    // before it is tested. A file that could not be opened gives false as well.
    out.close();
    return static_cast<bool>(out);
}

} // namespace app
