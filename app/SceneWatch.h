#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/FrameStats.h"
#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "framework/events/IEventListener.h"
#include "framework/events/LoadingScreenData.h"

namespace engine {
class Engine;
class Scene;
} // namespace engine
namespace Sorvane::Events {
class LoadingScreenEvent;
}
namespace Sorvane::UI {
class LoadingScreen;
}
namespace Sorvane::UI::Popups {
class BasePopupController;
}

namespace app {

/// Tells the frame statistics what each frame of the running game showed: the active scene and the popup or
/// loading cover over it, scene activations, snapshots (seen by their log line) and scene-change requests
/// (heard on the loading-screen event, with their minimum load time).
class SceneWatch : public engine::LogSink, public Sorvane::Events::IEventListener<Sorvane::Events::LoadingScreenData> {
public:
    /// `loadingEvent` names the loading-screen event asset; none is heard when it is not registered.
    SceneWatch(engine::Engine& engine, const std::string& loadingEvent);
    ~SceneWatch() override;
    SceneWatch(const SceneWatch&) = delete;
    SceneWatch& operator=(const SceneWatch&) = delete;

    /// What the frame just run showed; called once after each frame.
    FrameInfo AfterFrame();

    void Write(engine::LogLevel level, std::string_view text) override;
    void OnEventRaised(const Sorvane::Events::LoadingScreenData& data) override;

private:
    void FindScreens();

    engine::Engine& engine_;
    Sorvane::Events::LoadingScreenEvent* event_ = nullptr;
    const engine::Scene* scene_ = nullptr;
    int searchFrames_ = 0;
    engine::Ref<Sorvane::UI::LoadingScreen> loadingScreen_;
    std::vector<engine::Ref<Sorvane::UI::Popups::BasePopupController>> controllers_;
    bool capture_ = false;
    std::optional<FrameInfo::Request> request_;
};

} // namespace app
