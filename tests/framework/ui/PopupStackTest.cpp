/*
 * Exercises a controller that keeps popups on a stack and tells them through hooks when they are
 * shown, paused, resumed or dismissed. HookPopup writes its hooks into one log owned by the
 * fixture, so a test can compare the order of steps within a call, run frames until the animations
 * end, and then compare the rest. Popups are looked up by exact class and have to be added before
 * Initialize. The stack runs from bottom to top, and the sorting order of a popup on it is the
 * canvas order plus its place, counted from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/ui/popups/examples/Test.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using Sorvane::UI::Popups::BasePopup;
using Sorvane::UI::Popups::BasePopupController;
using testsupport::CallLog;
using ShowAction = BasePopupController::ShowAction;
using uitest::Near;

/// Records its hooks and entity steps as "<name>:<Hook>".
class HookPopup : public BasePopup {
public:
    // Not owned; while it is null nothing is recorded.
    CallLog* calls = nullptr;
    // What the last BeforeShow received; a show that is ignored leaves it as it was.
    std::any lastData;

protected:
    void AfterInstantiate() override { Record("AfterInstantiate"); }
    void BeforeShow(const std::any& data) override {
        lastData = data;
        Record("BeforeShow");
    }
    void AfterShown() override { Record("AfterShown"); }
    void BeforeDismiss() override { Record("BeforeDismiss"); }
    void AfterDismissed() override {
        // The object is already inactive when this runs.
        Record(GetGameObject().ActiveSelf() ? "AfterDismissed(active)" : "AfterDismissed");
    }
    void BeforePause() override { Record("BeforePause"); }
    void AfterPaused() override { Record("AfterPaused"); }
    void BeforeResume() override { Record("BeforeResume"); }
    void AfterResumed() override { Record("AfterResumed"); }
    void DoEnable() override { Record("DoEnable"); }
    void DoDisable() override { Record("DoDisable"); }

private:
    // Uses the name the object has at that moment, so a template's first entry reads First(Clone)
    // and later ones First.
    void Record(const std::string& what) {
        if (calls) {
            calls->push_back(GetGameObject().Name() + ":" + what);
        }
    }
};

// Separate empty classes, because the controller accepts one popup per class.
class PopupA : public HookPopup {};
class PopupB : public HookPopup {};
class PopupC : public HookPopup {};
/// Derives from PopupA: the stack keys popups by exact class.
class PopupASub : public PopupA {};

/// Exposes the stack for inspection.
class StackController : public BasePopupController {
public:
    // Names from the bottom of the stack to its top, so the last one is Current().
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (auto& p : popups) {
            names.push_back(p->GetGameObject().Name());
        }
        return names;
    }
    bool Initialized() const { return initialized; }
};

using Stack = std::vector<std::string>;

/// Sorting order of the controller's canvas.
constexpr int kBase = 10;

class PopupStackTest : public uitest::UiTest {
protected:
    PopupStackTest() {
        controller = &MakeCanvas("Popups", kBase).GetGameObject().AddComponent<StackController>();
        // Leaves Initialize to the tests, which first have to add their popups under the canvas.
        controller->manualInitialize = true;
    }

    template <class P> P& AddPopup(const std::string& name) {
        auto& go = MakeRect(name, &T(*controller)).GetGameObject();
        go.AddComponent<engine::Canvas>();
        go.AddComponent<engine::CanvasGroup>();
        go.AddComponent<engine::GraphicRaycaster>();
        // The canvas parts are added before the popup, so that they exist from its first callback
        // on; `calls` is set after it, so steps run during AddComponent are not logged.
        auto& popup = go.AddComponent<P>();
        popup.calls = &calls;
        return popup;
    }

    /// A, B and C under the controller, initialised, with the log cleared.
    void MakeABC() {
        // All three have to exist before Initialize, which registers them by class; the entries
        // made up to then are dropped.
        a = &AddPopup<PopupA>("A");
        b = &AddPopup<PopupB>("B");
        c = &AddPopup<PopupC>("C");
        controller->Initialize();
        calls.clear();
    }
    /// Lets every transition end (0.5 s).
    void Settle() { Frames(30); }
    /// Shows the popups in turn with DoNothing and lets them settle; the log is cleared.
    void ShowInTurn(std::initializer_list<BasePopup*> list) {
        // With DoNothing the lower popups stay visible and unpaused, and the last of the list ends
        // on top.
        for (BasePopup* p : list) {
            controller->Show(*p, true, ShowAction::DoNothing, {});
        }
        Settle();
        calls.clear();
    }
    static int Order(const BasePopup& p) { return p.canvas->SortingOrder(); }
    // Being active is not enough: alpha and scale must be at their final values and input allowed,
    // which is so once the transition has ended.
    static bool IsShown(const BasePopup& p) {
        return p.GetGameObject().ActiveSelf() && p.canvasGroup->Alpha() == 1 && p.canvasGroup->Interactable() &&
               Near(p.animatedGroup->LocalScale(), Vector3(1, 1, 1));
    }
    // Does not ask whether the object is active, since a paused popup is hidden but stays active,
    // while a dismissed one is inactive.
    static bool IsHidden(const BasePopup& p) {
        return p.canvasGroup->Alpha() == 0 && Near(p.animatedGroup->LocalScale(), Vector3(0, 0, 0));
    }
    /// The entries of one popup, in order: transitions of different popups that end in the same frame
    /// may finish in either order.
    CallLog Of(const std::string& name) const {
        CallLog out;
        for (const std::string& entry : calls) {
            // The search at position 0 tests for a prefix, and the colon keeps a name from
            // matching a longer one that begins with it. For B, the entry B:BeforePause becomes
            // BeforePause.
            if (entry.rfind(name + ":", 0) == 0) {
                out.push_back(entry.substr(name.size() + 1));
            }
        }
        return out;
    }

    CallLog calls;
    StackController* controller = nullptr;
    PopupA* a = nullptr;
    PopupB* b = nullptr;
    PopupC* c = nullptr;
};

TEST_F(PopupStackTest, InitializeMakesEachTemplateUnderTheControllerHiddenAtTheFirstOrder) {
    // The fixture turns this on; here the popups come from the controller's templates instead of
    // being added by hand.
    controller->manualInitialize = false;
    auto popupTemplate = [this](const std::string& name, bool authoredGroup) {
        // name and authoredGroup are captured by value because the factory runs later, when
        // Initialize makes the popups and the parameters of popupTemplate are gone.
        return &Eng().RegisterTemplate(name, [this, name, authoredGroup]() -> GameObject& {
            auto& go = GameObject::CreateWith<engine::RectTransform>(name + "Root");
            go.AddComponent<engine::Canvas>();
            go.AddComponent<engine::CanvasGroup>();
            auto& popup = name == "First" ? static_cast<HookPopup&>(go.AddComponent<PopupA>())
                                          : static_cast<HookPopup&>(go.AddComponent<PopupB>());
            popup.calls = &calls;
            // One popup brings its own animated group; the other has none, so a child called
            // AnimatedGroup has to be made for it.
            if (authoredGroup) {
                popup.animatedGroup =
                    &GameObject::CreateWith<engine::RectTransform>("Content", &go.GetTransform()).GetTransform();
            }
            return go;
        });
    };
    controller->popupPrefabs = {popupTemplate("First", false), popupTemplate("Second", true)};
    controller->Initialize();
    // The second call must change nothing: two children, not four, and one AfterInstantiate for
    // each popup.
    controller->Initialize();

    auto& first = controller->GetPopup<PopupA>();
    auto& second = controller->GetPopup<PopupB>();
    EXPECT_EQ(T(*controller).ChildCount(), 2);
    EXPECT_EQ(first.GetGameObject().Name(), "First");
    EXPECT_EQ(second.GetGameObject().Name(), "Second");
    EXPECT_EQ(first.Controller(), controller);
    for (BasePopup* p : {static_cast<BasePopup*>(&first), static_cast<BasePopup*>(&second)}) {
        EXPECT_FALSE(p->GetGameObject().ActiveSelf());
        EXPECT_TRUE(IsHidden(*p));
        // Neither is on the stack yet, so both carry the first order, 11.
        EXPECT_EQ(Order(*p), kBase + 1);
    }
    ASSERT_EQ(&first.animatedGroup->GetGameObject().GetTransform(), T(first).Find("AnimatedGroup"));
    EXPECT_TRUE(Near(first.animatedGroup->LocalPosition(), Vector3(0, 0, 0)));
    EXPECT_EQ(second.animatedGroup->GetGameObject().Name(), "Content");
    EXPECT_EQ(T(second).Find("AnimatedGroup"), nullptr);
    EXPECT_EQ(controller->Current(), nullptr);
    // Created active, then hidden; each set up once although Initialize ran twice.
    EXPECT_EQ(calls, (CallLog{"First(Clone):DoEnable", "Second(Clone):DoEnable", "First:DoDisable",
                              "First:AfterInstantiate", "Second:DoDisable", "Second:AfterInstantiate"}));
}

TEST_F(PopupStackTest, ShowFadesAndGrowsWithOutBackOnUnscaledTimeAndAllowsInputOnlyAtTheEnd) {
    MakeABC();
    // At scale 0 an animation on scaled time would not move at all.
    Eng().SetTimeScale(0);
    controller->Show<PopupA>(true, ShowAction::DoNothing, std::any(42));

    EXPECT_EQ(controller->Current(), a);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    EXPECT_FALSE(a->canvasGroup->Interactable());
    EXPECT_EQ(std::any_cast<int>(a->lastData), 42);
    EXPECT_EQ(Order(*a), kBase + 1);

    float maxScale = 0;
    // The 0.2 s scaling takes 12 frames: frame 6 is half way, 11 is just before the end and 13 is
    // past it.
    for (int frame = 1; frame <= 13; ++frame) {
        Frames();
        maxScale = std::max(maxScale, a->animatedGroup->LocalScale().x);
        if (frame == 6) {
            EXPECT_GT(a->canvasGroup->Alpha(), 0.3f);
            EXPECT_LT(a->canvasGroup->Alpha(), 1.0f);
            EXPECT_FALSE(a->canvasGroup->Interactable());
        }
        if (frame == 11) {
            EXPECT_FALSE(a->canvasGroup->Interactable());
        }
        if (frame == 13) {
            // Interactable once the 0.2 s scaling has ended.
            EXPECT_TRUE(a->canvasGroup->Interactable());
        }
    }
    EXPECT_GT(maxScale, 1.02f); // OutBack overshoots; the library's default curve does not.
    EXPECT_TRUE(IsShown(*a));
    // BeforeShow runs ahead of the activation, so a popup gets its data before it is enabled.
    EXPECT_EQ(calls, (CallLog{"A:BeforeShow", "A:DoEnable", "A:AfterShown"}));
}

TEST_F(PopupStackTest, DismissFadesOutInHalfTheTimeThenDeactivatesBeforeAfterDismissed) {
    MakeABC();
    ShowInTurn({a});
    controller->Dismiss<PopupA>(true);
    EXPECT_FALSE(a->canvasGroup->Interactable());
    Frames(7); // 0.117 s: the fade is over, the shrinking is not
    EXPECT_EQ(a->canvasGroup->Alpha(), 0);
    EXPECT_GT(a->animatedGroup->LocalScale().x, 0.0f);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    // 13 frames in all are 0.217 s, just over the 0.2 s of the shrinking that ends the dismissal.
    Frames(6);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(IsHidden(*a));
    EXPECT_EQ(controller->Current(), nullptr);
    EXPECT_EQ(calls, (CallLog{"A:BeforeDismiss", "A:DoDisable", "A:AfterDismissed"}));
}

TEST_F(PopupStackTest, PauseCurrentHidesTheTopInPlaceAndItResumesWhenTheNewTopIsDismissed) {
    MakeABC();
    ShowInTurn({a, b});
    controller->Show<PopupC>(true, ShowAction::PauseCurrent);
    // With no frame run, the log holds just what Show does at once: the pause starts, then C is
    // activated. AfterPaused and AfterShown wait for the animations.
    EXPECT_EQ(calls, (CallLog{"B:BeforePause", "C:BeforeShow", "C:DoEnable"}));
    Settle();
    EXPECT_EQ(controller->Stack(), (Stack{"A", "B", "C"}));
    EXPECT_EQ(Order(*a), kBase + 1);
    EXPECT_EQ(Order(*b), kBase + 2);
    EXPECT_EQ(Order(*c), kBase + 3);
    // A paused popup keeps its place, its order and its active object; alpha, scale and input are
    // what it loses.
    EXPECT_TRUE(b->GetGameObject().ActiveSelf());
    EXPECT_TRUE(IsHidden(*b));
    EXPECT_FALSE(b->canvasGroup->Interactable());
    EXPECT_TRUE(IsShown(*a));
    EXPECT_EQ(Of("B"), (CallLog{"BeforePause", "AfterPaused"}));
    EXPECT_EQ(Of("C"), (CallLog{"BeforeShow", "DoEnable", "AfterShown"}));

    calls.clear();
    controller->DismissCurrent();
    // The resume of B starts within the same call, not after C has gone.
    EXPECT_EQ(calls, (CallLog{"C:BeforeDismiss", "B:BeforeResume"}));
    Settle();
    EXPECT_EQ(controller->Stack(), (Stack{"A", "B"}));
    EXPECT_EQ(controller->Current(), b);
    EXPECT_TRUE(IsShown(*b));
    EXPECT_FALSE(c->GetGameObject().ActiveSelf());
    EXPECT_EQ(Order(*b), kBase + 2);
    EXPECT_EQ(Order(*c), kBase + 3); // off the stack: keeps its last order
    EXPECT_EQ(Of("C"), (CallLog{"BeforeDismiss", "DoDisable", "AfterDismissed"}));
    EXPECT_EQ(Of("B"), (CallLog{"BeforeResume", "AfterResumed"}));
}

TEST_F(PopupStackTest, DismissCurrentActionTakesTheTopOffWithoutResumingThePopupBelow) {
    MakeABC();
    ShowInTurn({a, b});
    controller->Show<PopupC>(true, ShowAction::DismissCurrent);
    // C replaces B in one call, so A does not count as the new top in between and gets no hook.
    EXPECT_EQ(calls, (CallLog{"B:BeforeDismiss", "C:BeforeShow", "C:DoEnable"}));
    Settle();
    EXPECT_EQ(controller->Stack(), (Stack{"A", "C"}));
    EXPECT_EQ(Order(*a), kBase + 1);
    EXPECT_EQ(Order(*c), kBase + 2);
    EXPECT_FALSE(b->GetGameObject().ActiveSelf());
    EXPECT_TRUE(IsShown(*a));
    EXPECT_EQ(Of("B"), (CallLog{"BeforeDismiss", "DoDisable", "AfterDismissed"}));
    EXPECT_EQ(Of("C"), (CallLog{"BeforeShow", "DoEnable", "AfterShown"}));
    EXPECT_TRUE(Of("A").empty());
}

// What is left after A, lying under B, is shown again with `action`.
struct ReshowCase {
    const char* name;
    ShowAction action;
    std::vector<std::string> stack;
    bool bActive;
    int aOrder;
};

class PopupReshowTest : public PopupStackTest, public ::testing::WithParamInterface<ReshowCase> {};

TEST_P(PopupReshowTest, ShowingALowerPopupAgainMovesItToTheTopWithItsShowHooks) {
    MakeABC();
    ShowInTurn({a, b});
    // With DoNothing the stack A, B turns into B, A and A gets order 12. With DismissCurrent B
    // leaves first, so A ends alone with order 11.
    controller->Show<PopupA>(true, GetParam().action);
    Settle();
    EXPECT_EQ(controller->Stack(), GetParam().stack);
    EXPECT_EQ(controller->Current(), a);
    EXPECT_EQ(Order(*a), GetParam().aOrder);
    EXPECT_EQ(b->GetGameObject().ActiveSelf(), GetParam().bActive);
    EXPECT_TRUE(IsShown(*a));
    // A replays its show, not its resume.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "A:BeforeShow"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "A:AfterShown"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "A:BeforeResume"), calls.end());
}

INSTANTIATE_TEST_SUITE_P(Actions, PopupReshowTest,
                         ::testing::Values(ReshowCase{"DoNothing", ShowAction::DoNothing, {"B", "A"}, true, kBase + 2},
                                           ReshowCase{
                                               "DismissCurrent", ShowAction::DismissCurrent, {"A"}, false, kBase + 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupStackTest, ShowingThePopupOnTopAgainDoesNothingAndDropsTheData) {
    MakeABC();
    controller->Show<PopupA>(true, ShowAction::DoNothing, std::any(1));
    Settle();
    calls.clear();
    // A is itself the current popup, so DismissCurrent must not take it off, and the 2 must not
    // reach lastData.
    controller->Show<PopupA>(true, ShowAction::DismissCurrent, std::any(2));
    Frames();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(std::any_cast<int>(a->lastData), 1);
    EXPECT_TRUE(IsShown(*a));
}

TEST_F(PopupStackTest, DismissingALowerPopupResumesTheTopEvenThoughItWasNeverPaused) {
    MakeABC();
    ShowInTurn({a, b});
    controller->Dismiss(*a, true);
    EXPECT_EQ(calls, (CallLog{"A:BeforeDismiss", "B:BeforeResume"}));
    EXPECT_FALSE(b->canvasGroup->Interactable()); // the resume replays the show from where B stands
    Settle();
    EXPECT_EQ(controller->Stack(), (Stack{"B"}));
    // B moves from order 12 to 11, as A below it has left.
    EXPECT_EQ(Order(*b), kBase + 1);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(IsShown(*b));
    EXPECT_EQ(Of("A"), (CallLog{"BeforeDismiss", "DoDisable", "AfterDismissed"}));
    EXPECT_EQ(Of("B"), (CallLog{"BeforeResume", "AfterResumed"}));
}

TEST_F(PopupStackTest, DismissingWithoutAnimationStillResumesTheNewTopAnimated) {
    MakeABC();
    ShowInTurn({a, b});
    controller->Show<PopupC>(true, ShowAction::PauseCurrent);
    Settle();
    calls.clear();
    // The argument false applies to C alone: its deactivation and AfterDismissed happen inside the
    // call, while B's resume still runs over several frames.
    controller->DismissCurrent(false);
    EXPECT_FALSE(c->GetGameObject().ActiveSelf());
    EXPECT_EQ(calls, (CallLog{"C:BeforeDismiss", "C:DoDisable", "C:AfterDismissed", "B:BeforeResume"}));
    Frames(3);
    EXPECT_FALSE(b->canvasGroup->Interactable());
    EXPECT_GT(b->canvasGroup->Alpha(), 0.0f);
    EXPECT_LT(b->canvasGroup->Alpha(), 1.0f);
    Settle();
    EXPECT_TRUE(IsShown(*b));
    EXPECT_EQ(calls.back(), "B:AfterResumed");
}

TEST_F(PopupStackTest, ANewTransitionCompletesTheRunningOneFirst) {
    MakeABC();
    // A hide under way finishes (deactivation and AfterDismissed) before the show re-activates the popup.
    ShowInTurn({a});
    controller->Dismiss(*a, true);
    Frames(2);
    // The hook of the new transition comes first: BeforeShow is logged, then the old hide is
    // completed, which adds DoDisable and AfterDismissed, and the activation with DoEnable comes
    // last.
    controller->Show(*a, true, ShowAction::DoNothing, {});
    EXPECT_EQ(calls, (CallLog{"A:BeforeDismiss", "A:BeforeShow", "A:DoDisable", "A:AfterDismissed", "A:DoEnable"}));
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    Settle();
    EXPECT_TRUE(IsShown(*a));
    EXPECT_EQ(controller->Stack(), (Stack{"A"}));

    // A show under way finishes (AfterShown) before a pause hides the popup.
    calls.clear();
    controller->Dismiss(*a, false);
    controller->Show(*b, true, ShowAction::DoNothing, {});
    Frames(2);
    calls.clear();
    // Here too BeforePause comes ahead of the AfterShown it forces; B ends without input although
    // AfterShown has run.
    controller->Show(*c, true, ShowAction::PauseCurrent, {});
    EXPECT_EQ(calls, (CallLog{"B:BeforePause", "B:AfterShown", "C:BeforeShow", "C:DoEnable"}));
    EXPECT_FALSE(b->canvasGroup->Interactable());
}

TEST_F(PopupStackTest, UnknownClassesAndPopupsOffTheStackChangeNothing) {
    MakeABC();
    ShowInTurn({a});
    // PopupASub derives from PopupA, which is registered, yet the request must not fall back to
    // it.
    controller->Show<PopupASub>();
    controller->Dismiss<PopupASub>();
    int misses = 0;
    for (auto& entry : log.Entries()) {
        // The comparison adds 1 per matching entry, so Show and Dismiss must each have logged one.
        misses += entry.level == LogLevel::Info && entry.text == "Cannot find that popup!";
    }
    EXPECT_EQ(misses, 2);
    EXPECT_THROW(controller->GetPopup<PopupASub>(), engine::KeyNotFoundException);
    // B is registered but not on the stack, so neither way of dismissing it may run a hook.
    controller->Dismiss(*b, true);
    b->Close();
    Settle();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(controller->Stack(), (Stack{"A"}));
    EXPECT_TRUE(IsShown(*a));
}

TEST_F(PopupStackTest, PopupsAreFoundByTheirExactClassOnly) {
    auto& sub = AddPopup<PopupASub>("Sub");
    controller->Initialize();
    EXPECT_EQ(&controller->GetPopup<PopupASub>(), &sub);
    // The reverse case: the derived popup is registered, and asking for its base finds nothing.
    EXPECT_THROW(controller->GetPopup<PopupA>(), engine::KeyNotFoundException);
    controller->Show<PopupA>();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cannot find that popup!"));
    EXPECT_EQ(controller->Current(), nullptr);
}

TEST_F(PopupStackTest, AManualControllerWithoutPopupsCannotFindAny) {
    controller->Initialize();
    controller->Show<PopupA>();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cannot find that popup!"));
}

TEST_F(PopupStackTest, AnUndefinedShowActionIsRefusedOnlyWhenAPopupIsOnTop) {
    MakeABC();
    auto undefined = static_cast<ShowAction>(7);
    // On an empty stack there is no popup for the action to act on, so the value goes unnoticed.
    controller->Show(*a, true, undefined, {});
    EXPECT_EQ(controller->Stack(), (Stack{"A"}));
    calls.clear();
    // The refusal comes before any change: B is not pushed and no hook has run.
    EXPECT_THROW(controller->Show(*b, true, undefined, {}), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(controller->Stack(), (Stack{"A"}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PopupStackTest, TwoPopupsOfOneClassEndTheInitialisation) {
    AddPopup<PopupA>("A1");
    AddPopup<PopupA>("A2");
    EXPECT_THROW(controller->Initialize(), engine::ArgumentException);
    // The exception leaves the flag false, so the controller does not count as ready.
    EXPECT_FALSE(controller->Initialized());
}

TEST_F(PopupStackTest, CloseAndTheAuthoringCommandsGoThroughTheController) {
    MakeABC();
    a->Show();
    // B pauses A, so A is hidden but still on the stack.
    b->ShowPauseCurrent();
    Settle();
    EXPECT_EQ(controller->Stack(), (Stack{"A", "B"}));
    EXPECT_TRUE(IsHidden(*a));
    // B is dismissed and A stays paused below C; A comes back when C closes.
    c->ShowDismissCurrent();
    Settle();
    EXPECT_EQ(controller->Stack(), (Stack{"A", "C"}));
    c->Close();
    Settle();
    EXPECT_EQ(controller->Stack(), (Stack{"A"}));
    EXPECT_TRUE(IsShown(*a));
}

TEST_F(PopupStackTest, ExamplePopupsLogTheirClickAndClose) {
    namespace ex = Sorvane::UI::Popups::Examples;
    // P does not occur in the parameters and cannot be deduced, hence the explicit operator()
    // calls below.
    auto addExample = [this]<class P>(const std::string& name) -> P& {
        auto& go = MakeRect(name, &T(*controller)).GetGameObject();
        go.AddComponent<engine::Canvas>();
        go.AddComponent<engine::CanvasGroup>();
        return go.AddComponent<P>();
    };
    auto& one = addExample.operator()<ex::Popup1>("One");
    auto& two = addExample.operator()<ex::Popup2>("Two");
    addExample.operator()<ex::Popup3>("Three");
    controller->Initialize();
    auto& buttons = GameObject::Create("Buttons").AddComponent<ex::Test>();
    buttons.controller = controller;

    buttons.Show1();
    buttons.Show2();
    Settle();
    EXPECT_EQ(controller->Stack(), (Stack{"One", "Two"}));
    EXPECT_TRUE(IsHidden(one)); // paused by Popup2
    // Logs Click and closes the popup, which in turn resumes One.
    two.ClickTest();
    Settle();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Click"));
    EXPECT_EQ(controller->Stack(), (Stack{"One"}));
    EXPECT_TRUE(IsShown(one));
    buttons.Show3();
    // Checked without a frame in between: the stack changes within the call.
    EXPECT_EQ(controller->Stack(), (Stack{"One", "Three"}));
}

} // namespace
