/*
 * Drives the pointer event system through real frames and checks which handlers get a press,
 * release, click or drag, and in what order. Probe components write a tagged entry to one shared
 * log as they are called, so comparing that log with an expected list checks both the receivers
 * and the order across objects. A test builds images under an overlay canvas, adds probes, then
 * plays a pointer script in which a step injects input and runs a frame. Later fixtures add a drag
 * threshold table, a button inside a panel, and event triggers with callbacks.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/PointerEventTrigger.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using testsupport::CallLog;
using uitest::Near;

/// Records presses and releases.
class PressProbe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    // The log is borrowed, not owned. Probes on different objects share it, which is what makes
    // their relative order visible.
    PressProbe(CallLog* log_, std::string tag_) : log(log_), tag(std::move(tag_)) {}
    void OnPointerDown(const PointerEventData& d) override {
        log->push_back(tag + ":down");
        // The log entry, the pressed object and the frame are stored before the throw below, so a
        // failing probe still shows that it was called.
        pressed = d.PressedObject();
        frame = Engine::Current().FrameCount();
        if (fail) {
            throw std::runtime_error("press handler failed");
        }
    }
    void OnPointerUp(const PointerEventData&) override { log->push_back(tag + ":up"); }
    CallLog* log;
    std::string tag;
    GameObject* pressed = nullptr;
    // Stays -1 until the first press arrives, so a test can tell "never called" from a real frame
    // number.
    int64_t frame = -1;
    bool fail = false;
};

class ClickProbe : public Behaviour, public IPointerClickHandler {
public:
    ClickProbe(CallLog* log_, std::string tag_) : log(log_), tag(std::move(tag_)) {}
    void OnPointerClick(const PointerEventData&) override { log->push_back(tag + ":click"); }
    CallLog* log;
    std::string tag;
};

class DragProbe : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    DragProbe(CallLog* log_, std::string tag_) : log(log_), tag(std::move(tag_)) {}
    void OnBeginDrag(const PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Note("end", d); }
    // The three drag callbacks share this step, so index i in positions and deltas belongs to the
    // i-th drag event of the probe: 0 is the begin, the last one is the end.
    void Note(const char* what, const PointerEventData& d) {
        log->push_back(tag + ":" + what);
        positions.push_back(d.Position());
        deltas.push_back(d.Delta());
    }
    CallLog* log;
    std::string tag;
    std::vector<Vector2> positions, deltas;
};

class PointerEventSystemTest : public uitest::UiTest {
protected:
    void SetUp() override { canvas = &MakeCanvas("Canvas"); }
    SpriteImage& Image(const std::string& name, Rect placement) { return MakeImageAt(name, T(*canvas), placement); }
    // Creates the probe on the object that owns the given component and ties it to this fixture's
    // log. P must be constructible from a log pointer and a tag.
    template <class P> P& Add(Component& on, const std::string& tag) {
        return on.GetGameObject().AddComponent<P>(&calls, tag);
    }

    Canvas* canvas = nullptr;
    CallLog calls;
};

// Down and up are injected together, so the system has to deliver the whole sequence within one
// frame and be idle again afterwards.
TEST_F(PointerEventSystemTest, ATapDeliversDownUpAndClickInOneFrame) {
    SpriteImage& a = Image("A", {0, 0, 100, 100});
    Add<PressProbe>(a, "A");
    Add<ClickProbe>(a, "A");
    Tap({50, 50});
    EXPECT_EQ(calls, (CallLog{"A:down", "A:up", "A:click"}));
    EXPECT_FALSE(PointerEventSystem::Current().IsPressing());
}

// The release at x = 250 lies inside B, which covers 200 to 300. A still gets the up because it
// took the down. There is no click, since press and release hit different objects, and B hears
// nothing at all.
TEST_F(PointerEventSystemTest, TheUpGoesToTheDownReceiverEvenAfterThePointerLeftIt) {
    SpriteImage& a = Image("A", {0, 0, 100, 100});
    SpriteImage& b = Image("B", {200, 0, 100, 100});
    Add<PressProbe>(a, "A");
    Add<ClickProbe>(a, "A");
    Add<PressProbe>(b, "B");
    Add<ClickProbe>(b, "B");

    Press({50, 50});
    MoveTo({250, 50});
    Release({250, 50});
    EXPECT_EQ(calls, (CallLog{"A:down", "A:up"}));

    // Leaving and coming back before the release still clicks.
    calls.clear();
    // The trip to x = 250 is far longer than the drag threshold, but nothing here handles drags,
    // so the press is not taken over and the click survives.
    Press({50, 50});
    MoveTo({250, 50});
    MoveTo({60, 50});
    Release({60, 50});
    EXPECT_EQ(calls, (CallLog{"A:down", "A:up", "A:click"}));
}

// The four images share a lower-left corner, so the tap at (50, 50) lies inside them all and hits
// the leaf on top. The search for a handler then runs separately for presses and for clicks, which
// is why the two end at different ancestors.
TEST_F(PointerEventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    SpriteImage& grand = Image("Grand", {0, 0, 500, 500});
    SpriteImage& parent = MakeImageAt("Parent", T(grand), {0, 0, 400, 400});
    SpriteImage& child = MakeImageAt("Child", T(parent), {0, 0, 300, 300});
    MakeImageAt("Leaf", T(child), {0, 0, 200, 200});
    auto& grandPress = Add<PressProbe>(grand, "Grand");
    auto& parentPress = Add<PressProbe>(parent, "Parent");
    Add<ClickProbe>(grand, "Grand");
    Add<ClickProbe>(child, "Child");

    Tap({50, 50});
    // The leaf handles nothing: down and up go to the parent, the click stops at the child.
    EXPECT_EQ(calls, (CallLog{"Parent:down", "Parent:up", "Child:click"}));
    // The event names the object that took the press, not the leaf that was hit.
    EXPECT_EQ(parentPress.pressed, &parent.GetGameObject());
    // Bubbling stops at the first object with a handler, so the grandparent's press probe was
    // never called.
    EXPECT_EQ(grandPress.frame, -1);

    // A disabled handler counts as absent.
    calls.clear();
    parentPress.SetEnabled(false);
    Tap({50, 50});
    EXPECT_EQ(calls, (CallLog{"Grand:down", "Grand:up", "Child:click"}));
}

// The press at (500, 500) misses A and has no receiver. Moving onto A and releasing there must not
// make up an up or a click for a press that A never saw.
TEST_F(PointerEventSystemTest, APressOverNothingReachesNoHandler) {
    SpriteImage& a = Image("A", {0, 0, 100, 100});
    Add<PressProbe>(a, "A");
    Add<ClickProbe>(a, "A");
    Press({500, 500});
    MoveTo({50, 50});
    Release({50, 50});
    EXPECT_TRUE(calls.empty());
}

// The poller asks the input for the press during its update while the probe gets it as an event.
// Both must see the same frame number, so game code may mix the two styles.
TEST_F(PointerEventSystemTest, OnePressReachesPerFramePollingAndHandlersInTheSameFrame) {
    SpriteImage& a = Image("A", {0, 0, 100, 100});
    auto& press = Add<PressProbe>(a, "A");
    int64_t polledFrame = -1;
    auto& poller = GameObject::Create("Poller").AddComponent<testsupport::Probe>();
    poller.onUpdate = [&] {
        if (Input().PointerDown()) {
            polledFrame = Eng().FrameCount();
        }
    };
    Frames(2);
    Press({50, 50});
    // Both numbers start at -1 and would compare equal if nothing had happened, so this first
    // proves that the poll saw the press.
    EXPECT_GE(polledFrame, 1);
    EXPECT_EQ(press.frame, polledFrame);
}

// Two press probes sit on one object and the first throws. The second must still get the down,
// both must still get the up, and the exception ends in the log instead of leaving the frame loop.
TEST_F(PointerEventSystemTest, AFailingHandlerEndsOnlyItsOwnCall) {
    SpriteImage& a = Image("A", {0, 0, 100, 100});
    auto& failing = Add<PressProbe>(a, "First");
    failing.fail = true;
    Add<PressProbe>(a, "Second");
    Tap({50, 50});
    EXPECT_EQ(calls, (CallLog{"First:down", "Second:down", "First:up", "Second:up"}));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Exception, "press handler failed"));
}

TEST_F(PointerEventSystemTest, ADestroyedPressReceiverGetsNothingMore) {
    SpriteImage& a = Image("A", {0, 0, 100, 100});
    Add<PressProbe>(a, "A");
    Add<ClickProbe>(a, "A");
    Press({50, 50});
    // The receiver goes away while the pointer is still down. The reference `a` is dangling from
    // here on, so the release uses plain coordinates.
    DestroyImmediate(a.GetGameObject());
    Release({50, 50});
    EXPECT_EQ(calls, (CallLog{"A:down"}));
}

// One row of the threshold table: threshold and horizontal travel in pixels, and whether that
// travel should start a drag.
struct DragCase {
    const char* name;
    float threshold;
    float travel;
    bool drags;
};
// GoogleTest calls this to show the row in its messages, so a failure gives the case's name.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class DragThresholdTable : public PointerEventSystemTest, public ::testing::WithParamInterface<DragCase> {};

// The item takes the press and the click while its parent list takes the drag. The item spans x
// 100 to 300, so even the longest travel, from 150 to 181, ends on it: a missing click is due to
// the drag and not to leaving the button.
TEST_P(DragThresholdTable, ADragBeginsOnlyPastTheThresholdAndThenTheButtonNoLongerClicks) {
    const DragCase& c = GetParam();
    PointerEventSystem::Current().SetDragThreshold(c.threshold);
    SpriteImage& list = Image("List", {0, 0, 1080, 1000});
    Add<DragProbe>(list, "List");
    SpriteImage& item = MakeImageAt("Item", T(list), {100, 100, 200, 100});
    auto& button = item.GetGameObject().AddComponent<Button>();
    Add<PressProbe>(item, "Item");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    Press({150, 150});
    MoveTo({150 + c.travel, 150});
    // The release repeats the last position, so it adds no travel of its own.
    Release({150 + c.travel, 150});

    if (c.drags) {
        // The drag takes the press over: the item's up comes as the drag begins, and no click follows.
        EXPECT_EQ(calls, (CallLog{"Item:down", "List:begin", "Item:up", "List:drag", "List:end"}));
        EXPECT_EQ(clicks, 0);
    } else {
        EXPECT_EQ(calls, (CallLog{"Item:down", "Item:up"}));
        EXPECT_EQ(clicks, 1);
    }
}

// Travel equal to the threshold already counts, as 10 against 10 drags while 9.5 does not. The
// last row travels 20, which would drag at a threshold of 10, and so shows that the raised value
// of 30 is really used.
INSTANTIATE_TEST_SUITE_P(Distances, DragThresholdTable,
                         ::testing::Values(DragCase{"JustShortOfTheDefault", 10, 9.5f, false},
                                           DragCase{"AtTheDefault", 10, 10, true},
                                           DragCase{"PastARaisedThreshold", 30, 31, true},
                                           DragCase{"ShortOfARaisedThreshold", 30, 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerEventSystemTest, DragEventsCarryPositionsAndDeltas) {
    SpriteImage& a = Image("A", {0, 0, 500, 500});
    auto& drag = Add<DragProbe>(a, "A");
    Add<ClickProbe>(a, "A");
    Press({100, 100});
    // 5 px is below the default threshold of 10, so nothing is sent yet. The next move makes 20 px
    // in total and brings the begin and the first drag in the same frame.
    MoveTo({105, 100});
    MoveTo({120, 100});
    // A frame in which the pointer rests sends no drag event; the log below holds just two drags.
    Frames();
    MoveTo({120, 130});
    Release({120, 130});

    // One object takes the drag and the click: up and click first, then the end of the drag.
    EXPECT_EQ(calls, (CallLog{"A:begin", "A:drag", "A:drag", "A:click", "A:end"}));
    ASSERT_EQ(drag.positions.size(), 4u);
    EXPECT_TRUE(Near(drag.positions[1], {120, 100}));
    // The delta runs from the previous pointer position, not from the press: 120 - 105 = 15,
    // although the pointer is 20 px from where it went down.
    EXPECT_TRUE(Near(drag.deltas[1], {15, 0}));
    EXPECT_TRUE(Near(drag.deltas[2], {0, 30}));
    EXPECT_TRUE(Near(drag.positions[3], {120, 130}));
}

// A button inside a panel that has a click probe but no image. The probe sits on the button's
// ancestor, so a click that the button passes on shows up in the log as "Panel:click".
class ButtonGatingTest : public PointerEventSystemTest {
protected:
    void SetUp() override {
        // Must come first: it creates the canvas that the panel is placed under.
        PointerEventSystemTest::SetUp();
        panel = &MakeRectAt("Panel", T(*canvas), {0, 0, 1080, 1920});
        SpriteImage& image = MakeImageAt("Button", *panel, {0, 0, 200, 100});
        button = &image.GetGameObject().AddComponent<Button>();
        button->OnClick().AddListener([this] { ++clicks; });
        Add<ClickProbe>(*panel, "Panel");
    }
    RectTransform* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonGatingTest, AnInteractableButtonClicks) {
    EXPECT_TRUE(button->IsInteractable());
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(calls.empty());
}

// A disabled button still counts as the click's receiver. The empty log shows that the click did
// not bubble to the panel, and the counter shows that the listeners did not run.
TEST_F(ButtonGatingTest, ANonInteractableButtonSwallowsTheClickWithoutRunningIt) {
    button->SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(calls.empty());
}

// Interactability is gathered from the groups up the tree: the inner group on the panel allows
// input, but the outer one on the canvas still blocks the button.
TEST_F(ButtonGatingTest, ANonInteractableGroupOnAnyAncestorDisablesTheButton) {
    auto& outer = canvas->GetGameObject().AddComponent<CanvasGroup>();
    outer.SetInteractable(false);
    auto& inner = panel->GetGameObject().AddComponent<CanvasGroup>();
    EXPECT_FALSE(button->IsInteractable());
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);

    // An inner group that ignores its parents frees the button again.
    inner.SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->IsInteractable());
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);

    // The inner group now blocks on its own account. Opening the outer group does not help, so the
    // count stays at 1 through both taps.
    inner.SetInteractable(false);
    Tap({50, 50});
    outer.SetInteractable(true);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonGatingTest, AGroupThatDoesNotBlockRaysLetsTheTapThroughToWhatIsBehind) {
    SpriteImage& behind = MakeImageAt("Behind", T(*canvas), {0, 0, 300, 300});
    Add<ClickProbe>(behind, "Behind");
    // The image was added after the panel and would lie in front of it. Moving it to the first
    // place puts it behind, so the tap reaches it only because the panel's group lets rays
    // through.
    T(behind).SetAsFirstSibling();
    panel->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(calls, (CallLog{"Behind:click"}));
}

// The button is enabled at the press and disabled before the release. The release must still clear
// the pressed state, but it raises no click.
TEST_F(ButtonGatingTest, InteractabilityIsCheckedAtTheRelease) {
    Press({50, 50});
    EXPECT_TRUE(button->IsPressed());
    button->SetInteractable(false);
    Release({50, 50});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
}

class PointerEventTriggerTest : public PointerEventSystemTest {};

// Moving from x = 10 to 40 passes the threshold, giving one drag event next to the one down. Both
// click entries still run, in the order they were added, because the trigger that takes the drag
// also takes the click.
TEST_F(PointerEventTriggerTest, EntriesBindEventsToCallbacksThatTakeTheEventOrItsPoint) {
    SpriteImage& a = Image("A", {0, 0, 500, 500});
    auto& trigger = a.GetGameObject().AddComponent<PointerEventTrigger>();
    std::vector<Vector2> downPoints, dragPoints;
    auto& self = a;
    trigger.AddEntry(PointerEventKind::Down).AddAuthored(&self, [&](const PointerEventData& e) {
        downPoints.push_back(e.Position());
    });
    trigger.AddEntry(PointerEventKind::Drag).AddAuthored(&self, [&](const PointerEventData& e) {
        dragPoints.push_back(e.Position());
    });
    CallLog order;
    trigger.AddEntry(PointerEventKind::Click).AddListener([&](const PointerEventData&) { order.push_back("first"); });
    trigger.AddEntry(PointerEventKind::Click).AddListener([&](const PointerEventData&) { order.push_back("second"); });

    Press({10, 20});
    MoveTo({40, 20});
    Release({40, 20});

    EXPECT_EQ(downPoints, (std::vector<Vector2>{{10, 20}}));
    EXPECT_EQ(dragPoints, (std::vector<Vector2>{{40, 20}}));
    EXPECT_EQ(order, (CallLog{"first", "second"}));
}

// A trigger handles just the kinds it has entries for. The card has a down entry, so the drag goes
// on to the list. The list also handles presses but logs neither down nor up: the card took the
// down, and the up belongs to the down's receiver.
TEST_F(PointerEventTriggerTest, KindsWithoutEntriesGoOnToTheAncestors) {
    SpriteImage& list = Image("List", {0, 0, 1080, 1000});
    Add<DragProbe>(list, "List");
    Add<PressProbe>(list, "List");
    SpriteImage& card = MakeImageAt("Card", T(list), {0, 0, 300, 300});
    auto& trigger = card.GetGameObject().AddComponent<PointerEventTrigger>();
    trigger.AddEntry(PointerEventKind::Down).AddListener([&](const PointerEventData&) {
        calls.push_back("Card:down");
    });

    Press({50, 50});
    MoveTo({150, 50});
    Release({150, 50});
    EXPECT_EQ(calls, (CallLog{"Card:down", "List:begin", "List:drag", "List:end"}));
}

} // namespace
