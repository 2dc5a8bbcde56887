#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "framework/events/Event.h"
#include "framework/events/IEventListener.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/Fixture.h"

namespace kittest {

using testsupport::CallLog;

/// Appends its text to a log each time its event is raised.
class EventRecorder : public Sorvane::Events::IEventListener<> {
public:
    EventRecorder(CallLog& log_, std::string text_) : log(&log_), text(std::move(text_)) {}
    void OnEventRaised() override { log->push_back(text); }
    CallLog* log;
    std::string text;
};

/// A fresh engine with a screen-overlay canvas (one canvas unit per screen pixel) and helpers for the kit's
/// components.
class KitTest : public uitest::UiTest {
protected:
    /// A parameterless event asset that writes `text` into `into` when raised.
    Sorvane::Events::Event& RecordedEvent(CallLog& into, const std::string& text) {
        auto& event = Eng().CreateAsset<Sorvane::Events::Event>(text);
        recorders_.push_back(std::make_unique<EventRecorder>(into, text));
        event.AddListener(recorders_.back().get());
        return event;
    }
    engine::Canvas& Canvas() {
        if (!canvas_) {
            canvas_ = &MakeCanvas("Canvas");
        }
        return *canvas_;
    }
    /// A raycast-target image covering `placement` (screen pixels) under the canvas, its object inactive so
    /// that components added to it can be filled in before their enable callbacks; activate it when done.
    engine::GameObject& MakeInactiveTarget(const std::string& name, engine::Rect placement) {
        engine::SpriteImage& image = MakeImageAt(name, T(Canvas()), placement);
        image.GetGameObject().SetActive(false);
        return image.GetGameObject();
    }
    /// Runs frames until `seconds` of frame time have passed (rounded to whole frames).
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

private:
    engine::Canvas* canvas_ = nullptr;
    std::vector<std::unique_ptr<EventRecorder>> recorders_;
};

} // namespace kittest
