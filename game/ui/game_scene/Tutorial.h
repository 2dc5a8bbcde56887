#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine
namespace Dev::Scripts::GamePlay {
class FlipBook;
}

namespace Dev::Scripts::UI::GameScene {

class Tutohand;

/// The dress-up hints: a hand dragging from an item to the princess until the player presses in the book, then two
/// swipe hints; from then on a page turn ends the tutorial.
class Tutorial : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> hand1;
    engine::Ref<engine::Transform> item;
    engine::Ref<engine::Transform> princess;
    engine::Ref<Dev::Scripts::GamePlay::FlipBook> book;
    engine::Ref<Tutohand> tutohand;

    int Process() const { return process; }

    void OnStart() override;
    void OnUpdate() override;

private:
    float preShow = 0;
    int process = 0;
    engine::Ref<engine::Camera> cameraUI;
};

} // namespace Dev::Scripts::UI::GameScene
