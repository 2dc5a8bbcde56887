#pragma once
#include <cstdlib>
#include <string>

#include "content/dressup/DressUpScene.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/gameplay/ChoosePrincessController.h"
#include "game/gameplay/ClothesChosingController.h"
#include "game/gameplay/FlipBook.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/MakeUpController.h"
#include "game/gameplay/PrincessController.h"
#include "tests/services/ads/AdsTest.h"

namespace dressuptest {

/// The story scene's dress-up built from the real content, with the ad layer and savable variables.
class DressUpSceneTest : public adstest::AdsTest {
protected:
    void MakeAssets() {
        auto& money = Eng().CreateAsset<Sorvane::Variables::ShortDoubleVariable>("money");
        money.id = "money";
        money.isSavable = true;
        money.isRaiseEvent = true;
        auto& first = Eng().CreateAsset<Sorvane::Variables::BooleanVariable>("firstPlay");
        first.id = "first_play";
        first.isSavable = true;
        first.initializeValue = true;
        auto& princess = Eng().CreateAsset<Sorvane::Variables::IntegerVariable>("princessValue");
        princess.id = "princess_value";
        princess.isSavable = true;
        assets = {&money, &first, &princess};
    }
    /// Builds the dress-up; the first frame runs the flow's start.
    void Build(bool firstPlay) {
        MakeAdServices();
        WaitForFirstLoads();
        MakeAssets();
        assets.firstPlay->SetValue(firstPlay);
        scene = content::dressup::BuildStoryDressUp(assets);
        Frames(2);
    }
    double Money() { return assets.money->Value().Value(); }
    void SetMoney(double v) { assets.money->SetValue(Sorvane::DataType::ShortDouble(v)); }

    /// The screen point at the centre of an interface element or a world object.
    engine::Vector2 ScreenOf(const engine::Transform& t) {
        if (auto* rt = dynamic_cast<const engine::RectTransform*>(&t)) {
            engine::Vector3 corners[4];
            rt->GetWorldCorners(corners);
            return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        }
        const engine::Vector3 p = scene.camera->WorldToScreenPoint(t.Position());
        return {p.x, p.y};
    }
    void Tap(engine::Vector2 at) {
        Input().InjectTap(at);
        Frames(1);
    }
    /// Press at `from`, move to `to` over a few frames, release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 12) {
        Input().InjectDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Input().InjectMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames(1);
        }
        Frames(30); // the copy catches up with the pointer
        Input().InjectUp(to);
        Frames(1);
    }
    engine::Vector2 FigurePoint() { return ScreenOf(scene.princess->GetTransform()) + engine::Vector2{0, 500}; }

    /// Writes the frame to $GLIMMORA_GALLERY_DIR/<name>.png when that is set.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("GLIMMORA_GALLERY_DIR");
        if (!dir) {
            return;
        }
        engine::SceneRenderer& renderer = engine::SceneRenderer::Current();
        renderer.SetAutoRender(false); // draw only the shots, not every frame
        renderer.RenderFrame();
        engine::RenderTarget& frame = renderer.Frame();
        engine::PngWriter().WriteFile(std::string(dir) + "/" + name + ".png", frame.ReadPixels(frame.Bounds()));
    }

    content::dressup::DressUpAssets assets;
    content::dressup::DressUp scene;
};

} // namespace dressuptest
