#pragma once
// Plays the real content headless: start, wait for scenes, tap buttons by name, read what the game wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "content/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/LoadingScreen.h"
#include "tests/support/Fixture.h"

namespace gametest {

class GameTest : public testsupport::EngineTest {
protected:
    /// Registers the content and runs the start scene until the first play scene is active.
    void Boot() {
        Eng().LoadScene(content::RegisterContent(Eng()));
        ASSERT_TRUE(RunUntil(
            [this] { return Scene() == "GameScene" || Scene() == "HomeScene" || Scene() == "BattleScene"; }, 15.0));
        ASSERT_TRUE(SettleInScene());
    }
    /// The application closed and started again on the same data directory, then a boot.
    void Reboot() {
        Eng().Quit();
        Restart();
        Boot();
    }
    std::string Scene() { return std::string(Eng().ActiveScene().Name()); }
    template <class Fn> bool RunUntil(Fn&& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
    /// Waits until the loading screen is gone.
    bool SettleInScene() {
        Eng().RunFor(0.5);
        return RunUntil([this] { return !Covered(); }, 10.0);
    }
    bool Covered() {
        auto* screen = Eng().FindFirstObjectOfType<Sorvane::UI::LoadingScreen>();
        return screen && screen->Loading();
    }
    /// Waits for the scene `name` to be active and uncovered.
    bool WaitForScene(const std::string& name, double seconds = 15.0) {
        return RunUntil([&] { return Scene() == name && !Covered(); }, seconds);
    }

    template <class T> T& Asset(const char* name) { return *Eng().LoadAsset<T>(name); }

    /// The active button of that object name, or none.
    engine::Button* FindButton(const std::string& name) {
        for (engine::Button* b : Eng().FindObjectsOfType<engine::Button>()) {
            if (b->GetGameObject().Name() == name && b->GetGameObject().ActiveInHierarchy()) {
                return b;
            }
        }
        return nullptr;
    }
    /// Taps the centre of a button's rectangle, through the pointer, and lets the frame run.
    void Tap(const std::string& name) {
        engine::Button* b = FindButton(name);
        ASSERT_NE(b, nullptr) << "no active button " << name;
        engine::Vector3 corners[4];
        dynamic_cast<engine::RectTransform&>(b->GetTransform()).GetWorldCorners(corners);
        engine::Vector3 centre = (corners[0] + corners[2]) / 2;
        Input().InjectTap({centre.x, centre.y});
        Frames(2);
    }

    std::string ReadFile(const std::string& name) {
        std::ifstream in(engine::AppInfo::PathJoin(dataDir, name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(engine::AppInfo::PathJoin(dataDir, name)) << text;
    }
    bool DataFileExists() { return std::filesystem::exists(engine::AppInfo::PathJoin(dataDir, "data.dat")); }
    void RemoveDataFile() { std::filesystem::remove(engine::AppInfo::PathJoin(dataDir, "data.dat")); }
    /// Analytics records that carry the event name.
    size_t CountAnalytics(const std::string& event) {
        std::istringstream lines(ReadFile("analytics.jsonl"));
        size_t n = 0;
        for (std::string line; std::getline(lines, line);) {
            n += line.find("\"" + event + "\"") != std::string::npos;
        }
        return n;
    }
    size_t CountLog(const std::string& text) {
        size_t n = 0;
        for (const auto& e : log.Entries()) {
            n += e.text == text;
        }
        return n;
    }
};

} // namespace gametest
