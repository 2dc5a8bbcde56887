/*
 * Turns the papers of a book by dragging, then finishes or undoes the turn by itself. A drag start
 * picks the direction and papers, Follow moves the corner, and ReleasePage hands over to Advance,
 * which OnUpdate steps on frame time. Every turn ends in CompleteTurn, which settles the current
 * paper, redraws and reports whether the paper went over. Until then the current paper stays the
 * one the turn began from.
 */
#include "engine/anim/PageBook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exception.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

void PageBook::SetPaperCount(int count) {
    if (count < 0) {
        throw ArgumentOutOfRangeException("Paper count can't be negative: " + std::to_string(count));
    }
    paperCount_ = count;
    // A smaller count can pull the current paper back: with first 0 and no set last, going from 5
    // papers to 3 moves paper 4 to 2.
    current_ = std::clamp(current_, first_, LastFlippablePaper());
    Redraw();
}

// A negative `last_` means up to the final paper. The result is never below `first_`, even with no
// papers, which std::clamp needs for its bounds.
int PageBook::LastFlippablePaper() const {
    return std::max(first_, last_ >= 0 ? last_ : paperCount_ - 1);
}

void PageBook::SetFlippableRange(int first, int last) {
    if (last >= 0 && last < first) {
        throw ArgumentException("Last flippable paper " + std::to_string(last) + " is below the first " +
                                std::to_string(first));
    }
    first_ = first;
    last_ = last;
    current_ = std::clamp(current_, first_, LastFlippablePaper());
    Redraw();
}

void PageBook::SetCurrentPaper(int paper) {
    if (paper == current_) {
        return;
    }
    // The running turn is ended first because CompleteTurn writes the current paper itself and
    // would later overwrite the one chosen here.
    if (IsTurning()) {
        CompleteTurn();
    }
    current_ = std::clamp(paper, first_, LastFlippablePaper());
    Redraw();
}

void PageBook::Redraw() {
    displayed_ = current_;
    ++redraws_;
    redrawn_.Invoke();
}

Vector3 PageBook::PagePlanePoint(Vector3 world) const {
    Vector3 local = GetTransform().InverseTransformPoint(world);
    return {local.x, local.y, 0};
}

// The spine lies at x = 0 and progress runs across both pages. With a width of 4, a forward turn
// gives 0 at x = 4, 0.5 at the spine and 0.75 at x = -2; a backward turn mirrors this. The tiny
// minimum width avoids dividing by zero.
float PageBook::ProgressAt(Vector3 point) const {
    float w = std::max(std::fabs(pageSize_.x), 1e-6f);
    float p = direction_ == PageTurnDirection::Forward ? (w - point.x) / (2 * w) : (point.x + w) / (2 * w);
    return Mathf::Clamp01(p);
}

bool PageBook::StartDrag(PageTurnDirection direction, Vector3 point) {
    if (state_ == PageTurnState::Dragging) {
        return false;
    }
    // A page still moving after release is settled at once, so the limits below are tested against
    // its final paper.
    if (IsTurning()) {
        CompleteTurn();
    }
    bool forward = direction == PageTurnDirection::Forward;
    if (forward ? current_ >= LastFlippablePaper() : current_ <= first_) {
        return false;
    }
    state_ = PageTurnState::Dragging;
    direction_ = direction;
    startPaper_ = current_;
    targetPaper_ = forward ? current_ + 1 : current_ - 1;
    // Going forward from paper 2 turns paper 2 and targets 3; going backward turns paper 1 and
    // targets 1.
    turningPaper_ = forward ? current_ : current_ - 1;
    dragStart_ = corner_ = point;
    progress_ = ProgressAt(point);
    return true;
}

bool PageBook::DragRightPageToPoint(Vector3 point) {
    return StartDrag(PageTurnDirection::Forward, point);
}
bool PageBook::DragLeftPageToPoint(Vector3 point) {
    return StartDrag(PageTurnDirection::Backward, point);
}

void PageBook::Follow(PageTurnDirection direction, Vector3 point) {
    if (state_ != PageTurnState::Dragging || direction_ != direction) {
        return;
    }
    corner_ = point;
    progress_ = ProgressAt(point);
}

void PageBook::FollowPointRightToLeft(Vector3 point) {
    Follow(PageTurnDirection::Forward, point);
}
void PageBook::FollowPointLeftToRight(Vector3 point) {
    Follow(PageTurnDirection::Backward, point);
}

void PageBook::ReleasePage() {
    if (state_ != PageTurnState::Dragging) {
        return;
    }
    bool finish = progress_ > 0.5f;
    state_ = finish ? PageTurnState::Finishing : PageTurnState::FallingBack;
    releaseProgress_ = progress_;
    releaseCorner_ = corner_;
    autoElapsed_ = 0;
    // The time shrinks with the distance left: with a full turn of 1 second, release at 0.75
    // finishes in 0.25 seconds and release at 0.4 falls back in 0.4. Exactly 0.5 falls back.
    autoDuration_ = std::max(autoTurnTime_, 0.0f) * std::fabs((finish ? 1.0f : 0.0f) - progress_);
    // Completing here also keeps Advance from dividing by a zero duration.
    if (autoDuration_ <= 0) {
        CompleteTurn();
    }
}

void PageBook::Advance(float dt) {
    if (state_ != PageTurnState::Finishing && state_ != PageTurnState::FallingBack) {
        return;
    }
    autoElapsed_ += dt;
    float t = Mathf::Clamp01(autoElapsed_ / autoDuration_);
    bool finish = state_ == PageTurnState::Finishing;
    // Falling back, the corner returns to where the drag began; turning over, to its mirror image.
    Vector3 end = finish ? Vector3{-dragStart_.x, dragStart_.y, 0} : dragStart_;
    progress_ = Mathf::Lerp(releaseProgress_, finish ? 1.0f : 0.0f, t);
    corner_ = Vector3::Lerp(releaseCorner_, end, t);
    if (t >= 1) {
        CompleteTurn();
    }
}

void PageBook::CompleteTurn() {
    if (state_ == PageTurnState::Idle) {
        return;
    }
    // Decided before the state is cleared. A drag cut short counts as turned past the halfway
    // point, just as on release.
    bool turned = state_ == PageTurnState::Finishing || (state_ == PageTurnState::Dragging && progress_ > 0.5f);
    state_ = PageTurnState::Idle;
    direction_ = PageTurnDirection::None;
    progress_ = 0;
    turningPaper_ = -1;
    current_ = turned ? targetPaper_ : startPaper_;
    // All turn state is reset by now, so a listener can begin a new drag. The redraw happens for
    // an undone turn too.
    Redraw();
    turnEnded_.Invoke(turned);
}

void PageBook::OnUpdate() {
    Advance(Engine::Current().DeltaTime());
}

// No turn is left hanging while the book is disabled; when idle, this raises nothing.
void PageBook::OnDisable() {
    CompleteTurn();
}

} // namespace engine
