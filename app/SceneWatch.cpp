#include "app/SceneWatch.h"

#include "engine/core/Engine.h"
#include "framework/events/LoadingScreenEvent.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/popups/BasePopupController.h"

namespace app {

namespace {

/// Frames after a scene's activation in which its popup controllers and the loading screen are looked for;
/// its launcher may make them in its first frames.
constexpr int kSearchFrames = 3;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

SceneWatch::SceneWatch(engine::Engine& engine, const std::string& loadingEvent) : engine_(engine) {
    event_ = engine_.LoadAsset<Sorvane::Events::LoadingScreenEvent>(loadingEvent);
    if (event_) {
        event_->AddListener(this);
    }
    engine::Log::AddSink(this);
}

SceneWatch::~SceneWatch() {
    engine::Log::RemoveSink(this);
    if (event_) {
        event_->RemoveListener(this);
    }
}

void SceneWatch::Write(engine::LogLevel, std::string_view text) {
    // The story's snapshot logs whether its picture could be saved.
    if (StartsWith(text, "Screenshot saved") || StartsWith(text, "Screenshot could not be saved")) {
        capture_ = true;
    }
}

void SceneWatch::OnEventRaised(const Sorvane::Events::LoadingScreenData& data) {
    if (!request_) {
        request_ = FrameInfo::Request{data.Scene, data.MinLoadTime};
    }
}

void SceneWatch::FindScreens() {
    if (!loadingScreen_) {
        loadingScreen_ = engine_.FindFirstObjectOfType<Sorvane::UI::LoadingScreen>();
    }
    controllers_.clear();
    for (auto* controller : engine_.FindObjectsOfType<Sorvane::UI::Popups::BasePopupController>()) {
        controllers_.emplace_back(controller);
    }
}

FrameInfo SceneWatch::AfterFrame() {
    FrameInfo info;
    const engine::Scene& scene = engine_.ActiveScene();
    info.scene = scene.Name();
    // The replaced scene outlives the activation, so a new scene never has the old one's address here.
    if (&scene != scene_) {
        info.sceneActivated = true;
        scene_ = &scene;
        searchFrames_ = kSearchFrames;
    }
    if (searchFrames_ > 0) {
        --searchFrames_;
        FindScreens();
    }
    if (loadingScreen_ && loadingScreen_->Loading()) {
        info.screen = loadingScreen_->GetGameObject().Name();
        info.takesInput = false;
    } else {
        for (const auto& controller : controllers_) {
            if (controller) {
                if (Sorvane::UI::Popups::BasePopup* popup = controller->Current()) {
                    info.screen = popup->GetGameObject().Name();
                    break;
                }
            }
        }
    }
    info.capture = capture_;
    info.request = request_;
    capture_ = false;
    request_.reset();
    return info;
}

} // namespace app
