/*
 * Runs a loading panel from activation until its bar is full, then checks which scene follows. The
 * fixture wires a slider and a first-play flag into the panel while its object is inactive, and
 * the test sets the flag and the duration before switching it on. The test parameter is the flag's
 * value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "framework/variables/BooleanVariable.h"
#include "game/launcher/PanelLoading.h"
#include "services/ads/RootManager.h"
#include "tests/support/Fixture.h"

namespace {

using Dev::Scripts::Launcher::PanelLoading;
using engine::GameObject;

class PanelLoadingTest : public testsupport::EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    PanelLoadingTest() {
        for (const char* scene : {"GameScene", "HomeScene"}) {
            Eng().RegisterScene(scene, [] { GameObject::Create("Marker"); });
        }
        auto& root = GameObject::Create("RootManager").AddComponent<RootManager>();
        root.isShowAoA = true;
        firstPlay = &Eng().CreateAsset<Sorvane::Variables::BooleanVariable>("firstPlay");
        GameObject& go = GameObject::Create("Bar");
        // Kept inactive so that the panel does not start before its fields are set.
        go.SetActive(false);
        slider = &go.AddComponent<engine::Slider>();
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
        panel = &go.AddComponent<PanelLoading>();
        panel->firstPlay = firstPlay;
        panel->slider = slider;
    }
    Sorvane::Variables::BooleanVariable* firstPlay = nullptr;
    engine::Slider* slider = nullptr;
    PanelLoading* panel = nullptr;
};

TEST_P(PanelLoadingTest, TheBarFillsToOneAndLoadsTheFirstSceneInThatFrame) {
    firstPlay->SetValue(GetParam());
    panel->timeLoad = 0.5f;
    panel->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(RootManager::Instance->isShowAoA) << "no app-open ad over the start";
    EXPECT_GT(slider->Value(), 0.0f);
    float last = slider->Value();
    int frames = 1;
    // The cap ends the loop if the bar never fills.
    while (slider->Value() < 1.0f && frames < 200) {
        Frames(1);
        ++frames;
        EXPECT_GE(slider->Value(), last);
        last = slider->Value();
    }
    EXPECT_EQ(slider->Value(), 1.0f) << "the last step is clamped to the end";
    EXPECT_FALSE(panel->Enabled()) << "the bar stops in the frame it reaches the end";
    EXPECT_GE(panel->currentTime, panel->timeLoad);
    EXPECT_TRUE(panel->isInter);
    // Between 0.25 s and 1 s of game time at speeds 0.5 to 2.
    EXPECT_GE(frames, 15);
    // At 60 frames a second, 0.5 s at speed 2 takes 15 frames and at speed 0.5 takes 60, with one
    // spare for rounding.
    EXPECT_LE(frames, 61);
    // The scene requested in the filling frame is active one frame later.
    Frames(1);
    EXPECT_EQ(Eng().ActiveScene().Name(), GetParam() ? "GameScene" : "HomeScene");
}

INSTANTIATE_TEST_SUITE_P(FirstPlay, PanelLoadingTest, ::testing::Bool());

} // namespace
