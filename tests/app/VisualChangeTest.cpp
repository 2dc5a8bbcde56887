#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/Fixture.h"

namespace {

/// The window redraws only when the visual generation moves: a still screen must keep it, change must move it.
class VisualChangeTest : public testsupport::EngineTest {
protected:
    void StartDemo() {
        const std::string start = content::RegisterContent(Eng());
        Eng().LoadScene(start);
        Eng().GetService<engine::SceneRenderer>().SetAutoRender(false);
        Eng().RunFor(6); // launching bar, home screen, the ad layer's first answers
    }
};

TEST_F(VisualChangeTest, AStillScreenKeepsItsGenerationEvenWhenDrawn) {
    StartDemo();
    const uint64_t before = Eng().VisualGeneration();
    Frames(30);
    Eng().GetService<engine::SceneRenderer>().RenderFrame();
    Frames(30);
    EXPECT_EQ(Eng().VisualGeneration(), before);
}

TEST_F(VisualChangeTest, TextColourActivationAndMovementMoveIt) {
    engine::GameObject& go = engine::GameObject::Create("Label");
    auto& label = go.AddComponent<engine::TextLabel>();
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
        EXPECT_EQ(Eng().VisualGeneration() != before, c.moves) << c.what;
    }
}

} // namespace
