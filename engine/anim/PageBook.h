#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"

namespace engine {

enum class PageTurnDirection : int32_t {
    None = 0,
    /// The right page turns over to the left: the current paper goes up by one.
    Forward = 1,
    /// The left page turns back to the right: the current paper goes down by one.
    Backward = 2,
};

enum class PageTurnState : int32_t {
    Idle = 0,
    /// A corner follows the points it is given.
    Dragging = 1,
    /// Let go past the spine: the page completes the turn by itself.
    Finishing = 2,
    /// Let go before the spine: the page falls back by itself.
    FallingBack = 3,
};

/// The model of a book whose pages curl as they turn; the renderer draws it from this state.
///
/// Papers are numbered from 0. With current paper c the open spread shows the back of paper c - 1 on the
/// left and the front of paper c on the right. The setter keeps c within the flippable range
/// [FirstFlippablePaper, LastFlippablePaper]: a forward turn needs c below the last, a backward one c
/// above the first. The renderer draws the spread of DisplayedPaper (the value at the last redraw) under
/// the turning page, so a plain write of the number changes nothing on screen until the next redraw.
///
/// Geometry lives in the page plane: the book's local x-y plane, spine on the y axis, the right page
/// over x in [0, width], the left one over [-width, 0]. A forward turn's progress is how far its corner
/// has crossed from x = width to x = -width (0..1), a backward turn's the other way. Let go, the page
/// finishes when the progress is past one half and falls back otherwise, over its share of the auto-turn
/// time on scaled frame time; then the current paper is set (and redrawn) and OnTurnEnded is raised.
class PageBook : public Behaviour {
public:
    // --- Papers ----------------------------------------------------------------------------------
    int PaperCount() const { return paperCount_; }
    /// A negative count throws ArgumentOutOfRangeException. Keeps the current paper in range and redraws.
    void SetPaperCount(int count);
    int FirstFlippablePaper() const { return first_; }
    /// The explicit last of the range, else the last paper (never below the first).
    int LastFlippablePaper() const;
    /// `last` -1 means the last paper. `last` below `first` throws ArgumentException. Keeps the current
    /// paper in range and redraws.
    void SetFlippableRange(int first, int last = -1);
    int CurrentPaper() const { return current_; }
    /// Ignores a value equal to the current one; otherwise stores it clamped to the flippable range and
    /// redraws. Called during a turn, the turn ends at once first.
    void SetCurrentPaper(int paper);
    /// Stores the number as is, without redraw. A running turn ends with its own result regardless.
    void SetCurrentPaperRaw(int paper) { current_ = paper; }
    /// The current paper at the last redraw: the spread on screen.
    int DisplayedPaper() const { return displayed_; }
    int RedrawCount() const { return redraws_; }
    CallbackList<>& OnRedraw() { return redrawn_; }

    // --- Geometry ---------------------------------------------------------------------------------
    /// One page's width and height in the book's local units.
    Vector2 PageSize() const { return pageSize_; }
    void SetPageSize(Vector2 size) { pageSize_ = size; }
    /// A world position projected on the page plane (book-local, z = 0).
    Vector3 PagePlanePoint(Vector3 world) const;

    // --- Turning ----------------------------------------------------------------------------------
    /// Starts a forward turn of the right page with its corner at `point` (page plane). Refused (false)
    /// while dragging or when the current paper is not below the last flippable one; a page still turning
    /// by itself completes at once first.
    bool DragRightPageToPoint(Vector3 point);
    /// Starts a backward turn of the left page; refused when the current paper is not above the first
    /// flippable one. Otherwise as DragRightPageToPoint.
    bool DragLeftPageToPoint(Vector3 point);
    /// Moves the corner of a forward drag; ignored otherwise.
    void FollowPointRightToLeft(Vector3 point);
    /// Moves the corner of a backward drag; ignored otherwise.
    void FollowPointLeftToRight(Vector3 point);
    /// Lets go of the dragged page; ignored when nothing is dragged.
    void ReleasePage();

    bool IsTurning() const { return state_ != PageTurnState::Idle; }
    bool IsDragging() const { return state_ == PageTurnState::Dragging; }
    PageTurnState TurnState() const { return state_; }
    PageTurnDirection TurnDirection() const { return direction_; }
    /// 0 at the start side, 1 when the page lies on the other side.
    float TurnProgress() const { return progress_; }
    /// Where the turning page's corner is, in the page plane.
    Vector3 CornerPoint() const { return corner_; }
    /// The paper being turned; -1 when idle.
    int TurningPaper() const { return turningPaper_; }
    /// Seconds a whole turn takes by itself once let go; the page covers the rest of its way in its share.
    float AutoTurnTime() const { return autoTurnTime_; }
    void SetAutoTurnTime(float seconds) { autoTurnTime_ = seconds; }
    /// Raised as a turn ends: true when the page turned over, false when it fell back.
    CallbackList<bool>& OnTurnEnded() { return turnEnded_; }

    /// `dt` seconds of a page turning by itself.
    void Advance(float dt);
    /// Ends a running turn at once: a dragged page turns over when past one half.
    void CompleteTurn();

    void OnUpdate() override;
    void OnDisable() override;

private:
    bool StartDrag(PageTurnDirection direction, Vector3 point);
    void Follow(PageTurnDirection direction, Vector3 point);
    float ProgressAt(Vector3 point) const;
    void Redraw();

    int paperCount_ = 0;
    int first_ = 1;
    int last_ = -1;
    int current_ = 1;
    int displayed_ = 1;
    int redraws_ = 0;
    Vector2 pageSize_{1, 1};
    float autoTurnTime_ = 0.5f;

    PageTurnState state_ = PageTurnState::Idle;
    PageTurnDirection direction_ = PageTurnDirection::None;
    float progress_ = 0;
    Vector3 corner_;
    Vector3 dragStart_;
    int turningPaper_ = -1;
    int startPaper_ = 0;
    int targetPaper_ = 0;
    float releaseProgress_ = 0;
    Vector3 releaseCorner_;
    float autoDuration_ = 0;
    float autoElapsed_ = 0;

    CallbackList<> redrawn_;
    CallbackList<bool> turnEnded_;
};

} // namespace engine
