/*
 * Checks that the desktop window shows the picture the engine draws headless, and that window
 * events reach the engine as input, pauses and a quit. The first tests cover the letterbox and
 * pointer arithmetic alone, without a window. The last test starts its own binary again as a child
 * under a virtual X server; the child saves a grab of its window in a directory named by an
 * environment variable, then drives the window with SDL events. The parent waits for the child,
 * draws the same scene for the same number of frames and compares the two pictures, so both
 * processes must build identical scenes.
 */
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/DesktopWindow.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/PngReader.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "tests/app/WindowGrab.h"
#include "tests/support/Fixture.h"

namespace {

using namespace engine;

// ---- Letterbox and pointer mapping -------------------------------------------------------------------

struct FitCase {
    const char* name;
    int windowWidth, windowHeight;
    app::Letterbox box;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FitCase; a
// failure then names the case instead of dumping its bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}
class FrameFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(FrameFit, TheFrameFillsTheWindowsShorterSideWithBarsOnTheOther) {
    EXPECT_EQ(app::FitFrame(GetParam().windowWidth, GetParam().windowHeight, 1080, 1920), GetParam().box);
}

// Each box is {x, y, width, height} for a 1080 x 1920 frame. In a 1000 x 960 window the height
// limits: the width is 960 * 1080 / 1920 = 540, and the remaining 460 pixels split into two bars
// of 230. Landscape gives 1080 * 1080 / 1920 = 607.5, expected as 608, with bars of (1920 - 608) /
// 2 = 656. A window of no size must give an empty box.
INSTANTIATE_TEST_SUITE_P(Windows, FrameFit,
                         ::testing::Values(FitCase{"DefaultPortrait", 540, 960, {0, 0, 540, 960}},
                                           FitCase{"FullSize", 1080, 1920, {0, 0, 1080, 1920}},
                                           FitCase{"WideBarsLeftAndRight", 1000, 960, {230, 0, 540, 960}},
                                           FitCase{"TallBarsAboveAndBelow", 540, 1200, {0, 120, 540, 960}},
                                           FitCase{"Landscape", 1920, 1080, {656, 0, 608, 1080}},
                                           FitCase{"Minimised", 0, 0, {0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window pixel stands for its centre, so half a pixel is added before scaling, and y is flipped
// because the window counts from the top and the frame from the bottom. With a scale of 2, window
// pixel 0 gives x = 0.5 * 2 = 1 and y = 1920 - 1 = 1919.
TEST(WindowToFrameTest, WindowPixelsMapToFramePixelsFromTheLowerLeft) {
    const app::Letterbox half{0, 0, 540, 960};
    // The top-left window pixel is the top-left 2 x 2 block of the frame.
    EXPECT_FLOAT_EQ(app::WindowToFrame({0, 0}, half, 1080, 1920).x, 1);
    EXPECT_FLOAT_EQ(app::WindowToFrame({0, 0}, half, 1080, 1920).y, 1919);
    EXPECT_FLOAT_EQ(app::WindowToFrame({539, 959}, half, 1080, 1920).x, 1079);
    EXPECT_FLOAT_EQ(app::WindowToFrame({539, 959}, half, 1080, 1920).y, 1);
    // With bars the box's corner is the frame's.
    const app::Letterbox barred{230, 0, 540, 960};
    // The box's offset comes off before scaling: (230.5 - 230) * 2 = 1. For x = 100 the same sum
    // gives -259, so a point on a bar is not clamped to the frame's edge.
    EXPECT_FLOAT_EQ(app::WindowToFrame({230, 480}, barred, 1080, 1920).x, 1);
    EXPECT_LT(app::WindowToFrame({100, 480}, barred, 1080, 1920).x, 0) << "a point on a bar is off the frame";
    const app::Letterbox same{0, 0, 1080, 1920};
    EXPECT_FLOAT_EQ(app::WindowToFrame({100, 200}, same, 1080, 1920).x, 100.5f);
    EXPECT_FLOAT_EQ(app::WindowToFrame({100, 200}, same, 1080, 1920).y, 1719.5f);
}

// ---- A real window under a virtual X server ------------------------------------------------------------

/// A scene with sprites (turned, tinted, faded) and a user interface (images, a group, text).
void BuildScene() {
    auto& camGo = GameObject::Create("Main Camera");
    auto& camera = camGo.AddComponent<Camera>();
    camera.SetMain(true);
    camera.SetOrthographicSize(9.6f);
    camera.SetBackgroundColor({0.9f, 0.85f, 0.95f, 1});

    // A disc of radius 60 around (64, 64), opaque inside and fully transparent outside, so that
    // drawing it exercises alpha as well as colour. Doubling the coordinate gives at most 127 * 2
    // = 254, which still fits a byte. Red grows with x and green with y, so a flipped or turned
    // sprite looks different from a plain one.
    Image gradient(128, 128, PixelFormat::Rgba32);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const bool inside = (x - 64) * (x - 64) + (y - 64) * (y - 64) < 60 * 60;
            gradient.SetPixel(x, y,
                              {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 160,
                               static_cast<uint8_t>(inside ? 255 : 0)});
        }
    }
    Texture& texture = Engine::Current().CreateAsset<Texture>("Gradient");
    texture.SetPixels(gradient);
    Sprite& sprite = Sprite::Create(texture, {0, 0, 128, 128});

    auto& a = GameObject::Create("Turned").AddComponent<SpriteRenderer>();
    a.SetSprite(&sprite);
    a.GetTransform().SetPosition({-1.5f, 2, 0});
    a.GetTransform().SetLocalEulerAngles({0, 0, 30});
    a.GetTransform().SetLocalScale({2.5f, 2.5f, 1});
    auto& b = GameObject::Create("Tinted").AddComponent<SpriteRenderer>();
    b.SetSprite(&sprite);
    b.GetTransform().SetPosition({1, 1.5f, 0});
    b.SetColor({1, 0.6f, 0.4f, 0.7f});
    b.SetFlipX(true);
    b.SetSortingOrder(2);

    auto& canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo.AddComponent<Canvas>();
    // Puts an object at a fixed rectangle: with anchors and pivot in the lower-left corner,
    // r.min() is the offset from the parent's lower-left corner and r.size() the whole size. The
    // object must have been made with CreateWith<RectTransform>, because the result of the cast is
    // dereferenced at once.
    auto place = [](GameObject& go, Rect r) {
        auto& rt = *dynamic_cast<RectTransform*>(&go.GetTransform());
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(r.size());
        rt.SetAnchoredPosition(r.min());
    };
    auto& panel = GameObject::CreateWith<RectTransform>("Panel", &canvasGo.GetTransform());
    place(panel, {60, 80, 960, 500});
    panel.AddComponent<SpriteImage>().SetColor({0.2f, 0.25f, 0.4f, 1});
    panel.AddComponent<CanvasGroup>().SetAlpha(0.8f);
    auto& picture = GameObject::CreateWith<RectTransform>("Picture", &panel.GetTransform());
    place(picture, {40, 40, 300, 300});
    picture.AddComponent<SpriteImage>().SetSprite(&sprite);
    auto& title = GameObject::CreateWith<RectTransform>("Title", &panel.GetTransform());
    place(title, {380, 200, 560, 200});
    auto& label = title.AddComponent<TextLabel>();
    label.SetText("Glimmora <b>dress-up</b>");
    label.SetFontName("Font_EN");
    label.SetFontSize(56);
    label.SetColor({1, 0.95f, 0.7f, 1});
}

/// What the window handed the engine; kept by the test, as the engine's objects go when it quits.
struct Received {
    int downs = 0, ups = 0, pauses = 0, resumes = 0, quits = 0;
    Vector2 lastDown;
};

// Counts what reaches a behaviour through the engine's callbacks. It holds a reference to the
// test's struct, which therefore has to live until the last callback, the one for the quit, has
// run.
class InputRecorder : public Behaviour {
public:
    explicit InputRecorder(Received& received) : received_(received) {}
    // Pointer state is read once per update, so a pushed button event shows up in the counters
    // only after a frame has run.
    void OnUpdate() override {
        InputState& input = Engine::Current().Input();
        if (input.PointerDown()) {
            ++received_.downs;
            received_.lastDown = input.PointerPosition();
        }
        received_.ups += input.PointerUp();
    }
    // The conditional yields one of the two counters itself, not a copy, so the increment lands in
    // the struct.
    void OnApplicationPause(bool paused) override { ++(paused ? received_.pauses : received_.resumes); }
    void OnApplicationQuit() override { ++received_.quits; }

private:
    Received& received_;
};

// Zeroes the whole event first, then addresses it to the given window by its SDL id, as a real
// event from the window system would be.
SDL_Event WindowEvent(SDL_Window* window, uint8_t kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = kind;
    return e;
}

// The coordinates are window pixels counted from the top-left corner, as SDL reports them; turning
// them into frame coordinates is left to the window under test.
SDL_Event MouseButton(SDL_Window* window, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Used by the child before it grabs the window and by the parent before it reads the headless
// frame, so both pictures show the scene after the same number of frames.
constexpr int kFrames = 4;
// Being set at all marks the process as the child; the value is the directory the child writes
// window.png to.
constexpr const char* kChildVariable = "GLIMMORA_WINDOW_CHILD";

class DesktopWindowTest : public testsupport::EngineTest {
protected:
    /// Under the virtual X server: shows the scene, grabs the window into `outDir`/window.png, and drives the
    /// window with events.
    void RunInWindow(const std::string& outDir) {
        BuildScene();
        Received recorder;
        GameObject::Create("Recorder").AddComponent<InputRecorder>(recorder);
        app::DesktopWindow window(Eng(), {1080, 1920, "glimmora window test"});
        ASSERT_TRUE(window.Open());
        // The window must show the frame at its full size without bars. Otherwise the grab could
        // not be compared pixel by pixel, nor would the pointer position expected below hold.
        ASSERT_EQ(window.FrameBox(), (app::Letterbox{0, 0, 1080, 1920}));
        int frames = 0;
        window.Run([&] { return frames++ < kFrames; });
        // The grab comes before the events, so that none of them can change the picture.
        PngWriter().WriteFile(outDir + "/window.png", apptest::GrabWindow(window.NativeWindow()));

        // Press and release go into separate runs of one frame each, so the recorder sees each in
        // an update of its own. The press at (100, 200) maps to x = 100.5 and y = 1920 - 200.5 =
        // 1719.5.
        SDL_Event down = MouseButton(window.NativeWindow(), true, 100, 200);
        SDL_Event up = MouseButton(window.NativeWindow(), false, 100, 200);
        SDL_PushEvent(&down);
        frames = 0;
        window.Run([&] { return frames++ < 1; });
        SDL_PushEvent(&up);
        frames = 0;
        window.Run([&] { return frames++ < 1; });
        EXPECT_EQ(recorder.downs, 1);
        EXPECT_EQ(recorder.ups, 1);
        EXPECT_FLOAT_EQ(recorder.lastDown.x, 100.5f);
        EXPECT_FLOAT_EQ(recorder.lastDown.y, 1719.5f) << "frame coordinates count from the bottom";

        SDL_Event minimised = WindowEvent(window.NativeWindow(), SDL_WINDOWEVENT_MINIMIZED);
        SDL_PushEvent(&minimised);
        // Events are pumped here without running a frame, so the pause has to take effect in the
        // event handling itself.
        window.PumpEvents();
        EXPECT_TRUE(window.Paused());
        const int64_t pausedAt = Eng().FrameCount();
        frames = 0;
        // The condition is still asked while the window is paused: it ends the loop after three
        // rounds although the frame count stands still.
        window.Run([&] { return frames++ < 3; });
        EXPECT_EQ(Eng().FrameCount(), pausedAt) << "no frames while minimised";
        SDL_Event restored = WindowEvent(window.NativeWindow(), SDL_WINDOWEVENT_RESTORED);
        SDL_PushEvent(&restored);
        window.PumpEvents();
        EXPECT_EQ(recorder.pauses, 1);
        EXPECT_EQ(recorder.resumes, 1);

        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.windowID = SDL_GetWindowID(window.NativeWindow());
        key.key.keysym.sym = SDLK_F12;
        SDL_PushEvent(&key);
        window.PumpEvents();
        // The file is read right after the pump, with no frame in between, so the key must have
        // written it by then. The name carries 1 as this is the first such shot in the data
        // directory.
        const std::string shot = Eng().GetAppInfo().PersistentDataPath() + "/screenshot-1.png";
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, shot)) << "the path is logged";
        EXPECT_EQ(PngReader::ReadFile(shot).Width(), 1080);

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        // No condition is passed, so the queued quit event is what has to end this loop. It comes
        // last because the engine is quitting afterwards.
        window.Run();
        EXPECT_TRUE(window.CloseRequested());
        EXPECT_TRUE(Eng().IsQuitting());
        EXPECT_EQ(recorder.quits, 1);
    }

    // Splits PATH at the colons and looks for an executable in each directory. For "/a:/b", the
    // first round takes characters 0 to 2; in the second, find returns npos, which min cuts to the
    // length 5; start then becomes 6 and the loop ends. An empty entry leaves the bare program
    // name, which is looked up in the current directory.
    static bool OnPath(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "";
        size_t start = 0;
        while (start <= dirs.size()) {
            const size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
            if (access(candidate.c_str(), X_OK) == 0) {
                return true;
            }
            start = end + 1;
        }
        return false;
    }
};

// Runs in two processes: the child takes the first branch and returns, so it never starts a
// further child. The parent skips the test where xvfb-run is missing.
TEST_F(DesktopWindowTest, UnderXvfbTheWindowShowsTheHeadlessFrameAndTakesThePointer) {
    if (const char* outDir = std::getenv(kChildVariable)) {
        RunInWindow(outDir);
        return;
    }
    if (!OnPath("xvfb-run")) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const std::string outDir = testsupport::MakeTempDir();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Limits the child to this one test.
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    // The window's own process: a real X display, and leak checks off for the system libraries it loads.
    const std::string command = std::string("SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
                                kChildVariable + "='" + outDir + "' xvfb-run -a -s '-screen 0 1200x2000x24' '" + self +
                                "' --gtest_filter='" + filter + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    // Reads until the child closes its end, so a long report cannot fill the pipe and block it;
    // pclose then only has to collect the status.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, n);
    }
    const int status = pclose(pipe);
    ASSERT_EQ(status, 0) << output;

    // The same scene headless, in this process.
    BuildScene();
    SceneRenderer& renderer = Eng().GetService<SceneRenderer>();
    Frames(kFrames);
    const Image window = PngReader::ReadFile(outDir + "/window.png");
    const RenderTarget& frame = renderer.Frame();
    ASSERT_EQ(window.Width(), frame.Width());
    ASSERT_EQ(window.Height(), frame.Height());
    // Tracks the largest difference in a single colour channel, alpha left out, and the number of
    // pixels that differ at all. A pixel of (10, 20, 30) against (10, 21, 30) gives d = 1: it is
    // counted but passes, since rounding may differ by one step.
    int worst = 0, differing = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Color32 a = window.GetPixel(x, y), b = frame.GetPixel(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            differing += d > 0;
        }
    }
    EXPECT_LE(worst, 1) << differing << " pixels differ";
    // Not a blank picture: the scene's pieces are there.
    EXPECT_NE(frame.GetPixel(100, 100), frame.GetPixel(1000, 1800));
    testsupport::RemoveTree(outDir);
}

} // namespace
