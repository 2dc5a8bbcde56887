/*
 * Checks that the engine's visual generation counter stays put while nothing visible changes and
 * moves when something does. One test builds a small static screen and lets it run and draw; the
 * other applies changes one by one to a bare label object. Both read the counter before and after
 * and compare for difference, not for size.
 */
#include <gtest/gtest.h>

#include "content/scenes/UiBuilder.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/Fixture.h"

namespace {

/// The window redraws only when the visual generation moves: a still screen must keep it, change must move it.
class VisualChangeTest : public testsupport::EngineTest {
protected:
    // A screen of the game's own kind with nothing animating: a canvas, a panel, a label and a button.
    void StartStillScreen() {
        engine::Canvas& canvas = content::ui::RootCanvas("Still", 0);
        content::ui::Panel("Panel", canvas.GetTransform(), {140, 660, 800, 600}, engine::Color::white());
        content::ui::Label("Title", canvas.GetTransform(), {0, 1500, 1080, 200}, "<b>Glimmora</b>", 72,
                           engine::Color::black());
        content::ui::ButtonWithText("Play", canvas.GetTransform(), {340, 300, 400, 140}, "Play", engine::Color::white(),
                                    {});
        Eng().GetService<engine::SceneRenderer>().SetAutoRender(false);
        // A baseline is meaningful only once such first-time work is over, so callers read the
        // generation after this.
        Eng().RunFor(1); // first layout and first draw
    }
};

TEST_F(VisualChangeTest, AStillScreenKeepsItsGenerationEvenWhenDrawn) {
    StartStillScreen();
    const uint64_t before = Eng().VisualGeneration();
    Frames(30);
    // Drawn between two runs of frames, so a change caused by drawing itself shows up either at
    // once or in the frames after it.
    Eng().GetService<engine::SceneRenderer>().RenderFrame();
    Frames(30);
    EXPECT_EQ(Eng().VisualGeneration(), before);
}

TEST_F(VisualChangeTest, TextColourActivationAndMovementMoveIt) {
    engine::GameObject& go = engine::GameObject::Create("Label");
    auto& label = go.AddComponent<engine::TextLabel>();
    // Order matters, as the cases share one label and object: each repeat case relies on the value
    // set just before it, and activation needs the deactivation above it.
    const struct {
        const char* what;
        std::function<void()> change;
        bool moves;
    } cases[] = {
        {"new text", [&] { label.SetText("a"); }, true},
        {"same text", [&] { label.SetText("a"); }, false},
        {"colour", [&] { label.SetColor(engine::Color::black()); }, true},
        {"same colour", [&] { label.SetColor(engine::Color::black()); }, false},
        {"deactivation", [&] { go.SetActive(false); }, true},
        {"activation", [&] { go.SetActive(true); }, true},
        {"movement",
         [&] {
             go.GetTransform().SetLocalPosition({3, 4, 0});
         },
         true},
        {"no movement",
         [&] {
             go.GetTransform().SetLocalPosition({3, 4, 0});
         },
         false},
        {"a new object", [&] { engine::GameObject::Create("Other"); }, true},
    };
    for (const auto& c : cases) {
        const uint64_t before = Eng().VisualGeneration();
        c.change();
        // Compared straight after the change with no frame in between, so a setter has to move the
        // generation immediately rather than at the next update.
        EXPECT_EQ(Eng().VisualGeneration() != before, c.moves) << c.what;
    }
}

} // namespace
