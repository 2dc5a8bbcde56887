/*
 * Runs a story chapter from wiring to closing popup. StartStory calls Init, which finds the named
 * children and loads the texts, then starts the derived class's Story routine. The scripts speak,
 * walk and wobble through the helpers here and end with Snapshot. Capture then renders the
 * picture, flashes, opens the writing page, types its two texts and calls DoneStory. The skip
 * button leads to SkipToCapture while the chapter plays and to SkipWriting on the page. The flags
 * captured and isDone mark how far the chapter has come and are tested before each of these
 * stages.
 */
#include "game/story/GameStory.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "game/story/StoryServices.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseManager.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::Vector3;

namespace {

/// The snapshot's picture, one per engine: every chapter writes its capture into the same texture, so a long
/// session does not keep one 1080 x 1080 picture per play (engine-created assets live as long as the engine).
struct SnapshotPicture : engine::EngineService {
    explicit SnapshotPicture(engine::Engine& engine) : texture(engine.CreateAsset<engine::Texture>("Screenshot")) {}
    engine::Texture& texture;
    engine::Sprite* sprite = nullptr;
    int width = 0;
    int height = 0;

    // The sprite points at the shared texture, so a second 1080 x 1080 capture swaps the pixels
    // and returns the same sprite, while another size gets a new one.
    engine::Sprite& Show(const engine::Image& picture, int w, int h) {
        texture.SetPixels(picture.Converted(engine::PixelFormat::Rgba32));
        // Made ready here, in the frame of the capture, rather than in the first frame that draws the page.
        texture.PremultipliedPixels();
        if (!sprite || w != width || h != height) {
            // A new sprite only for a new size: the few sizes the chapters use.
            sprite =
                &engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f});
            width = w;
            height = h;
        }
        return *sprite;
    }
};
constexpr int kRenderWidth = 1080;
constexpr int kRenderHeight = 1920;
constexpr float kFlashDuration = 0.1f;
constexpr float kFlashPeak = 0.2f;

// Eases from 0 to 1 with no jump in speed at either end; input outside that range is clamped.
// Halfway, 3 * 0.25 - 2 * 0.125 gives 0.5.
float SmoothStep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return 3 * x * x - 2 * x * x * x;
}

std::string LineKey(int index) {
    return "scene_dialogue_" + std::to_string(index);
}
} // namespace

// --- Start and wiring ------------------------------------------------------------------------------

void GameStory::StartStory() {
    // Init is virtual, so a chapter's override also finishes before the first step of Story uses
    // what it set up.
    Init();
    if (GameObject* figure = princess()) {
        figure->GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
    }
    if (GameObject* bubble = princessBubble.Get()) {
        if (GameObject* holder = bubble->Parent()) {
            if (auto* renderer = holder->GetComponent<engine::SpriteRenderer>()) {
                renderer->SetEnabled(false);
            }
        }
    }
    story = StartRoutine(Story());
}

void GameStory::Init() {
    if (!canInit) {
        return;
    }
    LoadDialogues();
    for (engine::TextLabel* text : GetComponentsInChildren<engine::TextLabel>(true)) {
        story::AddFontController(text->GetGameObject());
    }
    // The list must be filled before the lookups below, which search nothing else. Clearing it
    // first keeps a repeated Init from listing objects twice.
    childTransforms.clear();
    CollectChildren(GetGameObject());

    storyWriting = FindChildObject("StoryWriting");
    flashEffect = FindChildComponent<engine::SpriteImage>("FlashEffect");
    screenshot = FindChildComponent<engine::SpriteImage>("Screenshot");
    storyContentText = FindChildComponent<engine::TextLabel>("StoryContentText");
    storyDetailText = FindChildComponent<engine::TextLabel>("StoryDetailText");
    princessBubble = FindChildObject("PrincessBubble");
    captureCamera = FindChildComponent<engine::Camera>("CaptureCamera");
    skipButton = FindChildComponent<engine::Button>("SkipButton");

    if (storyWriting) {
        storyWriting->SetActive(false);
    }
    princessBubble->SetActive(false);
    skipButton->OnClick().AddListener(*this, &GameStory::StopStory);
    // A flash image that took raycasts could swallow clicks meant for controls beneath it.
    flashEffect->SetRaycastTarget(false);
}

// Lists a parent before its children, starting with the chapter object. This order decides which
// object FindChildObject returns when two share a name.
void GameStory::CollectChildren(GameObject& go) {
    childTransforms.emplace_back(go);
    for (const auto& child : go.Children()) {
        CollectChildren(*child);
    }
}

GameObject* GameStory::FindChildObject(const std::string& name) const {
    for (const Ref<GameObject>& go : childTransforms) {
        if (GameObject* g = go.Get(); g && g->Name() == name) {
            return g;
        }
    }
    return nullptr;
}

// Null when no object has the name. Only the first match is asked for the component; a later
// object of the same name is not tried.
template <class T> T* GameStory::FindChildComponent(const std::string& name) const {
    GameObject* go = FindChildObject(name);
    return go ? go->GetComponent<T>() : nullptr;
}

GameObject* GameStory::BubbleOf(GameObject* character) {
    if (!character || character->Children().empty()) {
        return nullptr;
    }
    return character->Children().front().get();
}

GameObject* GameStory::princess() const {
    return story::PrincessFigure();
}

engine::Transform* GameStory::princessTransform() const {
    GameObject* figure = princess();
    return figure ? &figure->GetTransform() : nullptr;
}

// --- Texts -----------------------------------------------------------------------------------------

void GameStory::LoadDialogues() {
    // With no path, dialogues is left unset, GetText returns empty strings and the chapter plays
    // through without speech.
    if (jsonFile.empty()) {
        engine::Log::Error("JSON file is missing!");
        return;
    }
    try {
        dialogues = engine::JsonDialogue::ReadFile(jsonFile);
    } catch (const std::exception& e) {
        // An unreadable or damaged file leaves the chapter without texts, as a missing one does.
        engine::Log::Error("JSON file is missing!");
        engine::Log::Error(std::string(e.what()));
    }
}

std::string GameStory::GetText(const std::string& key) {
    const std::string code = story::LanguageCode();
    engine::Log::Info(key + " " + code);
    if (dialogues) {
        if (const std::string* text = dialogues->Find(key, code)) {
            return *text;
        }
    }
    // Never show a raw key: the line stays empty and the chapter goes on.
    engine::Log::Error("Story text missing: " + GetGameObject().Name() + " has no text for " + key);
    return {};
}

// --- Building blocks -------------------------------------------------------------------------------

Routine GameStory::ShowDialogue(Ref<GameObject> bubble, std::string conversation, bool disableWhenDone) {
    // An empty text ends the routine here, so a script awaiting it moves on without the
    // half-second pause and the bubble is not touched.
    if (conversation.empty() || !bubble) {
        co_return;
    }
    bubble->SetActive(true);
    engine::TextLabel* text = bubble->GetComponentInChildren<engine::TextLabel>();
    // A character outside the 16-bit range counts as two units. A line of 20 units at 0.06 types
    // for 1.2 seconds and the routine waits 1.7, which leaves the full text up for half a second.
    const float typing = typingSpeed * static_cast<float>(engine::Utf16Length(conversation));
    if (text) {
        text->SetText("");
        engine::Tweens::Typewriter(*text, conversation, typing, true);
    }
    co_await engine::WaitSeconds(0.5f + typing);
    // The bubble may have been destroyed during the wait, so the handle is tested again.
    if (disableWhenDone && bubble) {
        bubble->SetActive(false);
    }
}

Routine GameStory::ShakeCharacter(Ref<GameObject> character, float duration) {
    if (!character) {
        co_return;
    }
    engine::Transform& t = character->GetTransform();
    // Starting at -5 and swinging to 5 centres the wobble on upright. Each swing takes 0.1
    // seconds, so a walk of 2 seconds has about 20 swings.
    t.SetLocalEulerAngles({0, 0, -5});
    engine::Tween wobble = engine::Tweens::LocalRotate(t, {0, 0, 5}, 0.1f)
                               .SetEase(engine::Ease::InOutSine)
                               .SetLoops(-1, engine::LoopType::Yoyo);
    co_await engine::WaitSeconds(duration);
    // The tween loops without end, so it must be killed before the angle is reset, or the next
    // swing would tilt the figure again. The transform is then fetched anew through the handle,
    // because t may refer to a destroyed object by now.
    wobble.Kill();
    if (character) {
        character->GetTransform().SetLocalEulerAngles({0, 0, 0});
    }
}

// Fades a white image in to alpha 0.2 and out again, 0.1 seconds each way. At t = 0.05 the curve
// gives 0.5, so alpha is 0.1.
Routine GameStory::PhotoEffect() {
    Ref<engine::SpriteImage> flash = flashEffect;
    if (!flash) {
        co_return;
    }
    flash->GetGameObject().SetActive(true);
    story::PlayFlashSound();
    flash->SetColor({1, 1, 1, 0});
    co_await engine::NextFrame();
    float t = 0;
    for (;;) {
        t += engine::Time::DeltaTime();
        if (t >= kFlashDuration) {
            break;
        }
        flash->SetColor({1, 1, 1, kFlashPeak * SmoothStep(t / kFlashDuration)});
        co_await engine::NextFrame();
    }
    t = 0;
    // The peak gets a frame of its own, so the flash is seen even when one slow frame jumps past
    // the whole fade-in.
    flash->SetColor({1, 1, 1, kFlashPeak});
    co_await engine::NextFrame();
    for (;;) {
        t += engine::Time::DeltaTime();
        if (t >= kFlashDuration) {
            break;
        }
        flash->SetColor({1, 1, 1, kFlashPeak * (1 - SmoothStep(t / kFlashDuration))});
        co_await engine::NextFrame();
    }
    flash->GetGameObject().SetActive(false);
}

Routine GameStory::Line(Ref<GameObject> bubble, int index) {
    std::string text = GetText(LineKey(index));
    Routine line = ShowDialogue(bubble, std::move(text), true);
    co_await std::move(line);
}

void GameStory::LineAlongside(Ref<GameObject> bubble, int index) {
    // The text is moved into the routine, which holds it by value. That matters here because this
    // method returns while the line is still being typed.
    std::string text = GetText(LineKey(index));
    StartRoutine(ShowDialogue(bubble, std::move(text), true));
}

void GameStory::ShakeAlongside(GameObject* character, float duration) {
    StartRoutine(ShakeCharacter(character, duration));
}

void GameStory::Snapshot() {
    StartRoutine(Capture());
}

engine::Transform& GameStory::Figure() const {
    Ref<GameObject> figure(princess());
    return figure->GetTransform();
}

engine::Tween GameStory::MoveX(GameObject& target, float x, float duration, engine::Ease ease) {
    return engine::Tweens::LocalMoveX(target.GetTransform(), x, duration).SetEase(ease);
}

Routine GameStory::Walk(Ref<GameObject> character, float x, float duration, engine::Ease ease) {
    // The character must exist: it is dereferenced here, before ShakeCharacter tests its handle.
    MoveX(*character, x, duration, ease);
    Routine wobble = ShakeCharacter(character, duration);
    co_await std::move(wobble);
}

// --- Snapshot and writing page ---------------------------------------------------------------------

Routine GameStory::Capture() {
    if (captured) {
        co_return;
    }
    // Set before the first wait, so another Capture started later ends at the test above, and
    // StopStory no longer asks for a skip.
    captured = true;
    skipButton->GetGameObject().SetActive(false);
    if (auto ads = AdMgr::Instance()) {
        ads->SetOnMrec(true);
    }

    engine::Image picture;
    {
        // The target lives only in this block. The pixels are copied out and the camera is
        // detached before it is destroyed, or the camera would keep a pointer to a dead target.
        engine::RenderTarget target(kRenderWidth, kRenderHeight);
        captureCamera->SetTargetTexture(&target);
        captureCamera->Render();
        // Cuts a full-width square out of the 1080 x 1920 render. The default offset of 580 takes
        // rows 580 to 1659; an offset above 840 would reach past the last row.
        picture = target.ReadPixels(engine::RectInt{0, static_cast<int>(captureOffsetY), captureWidth, captureHeight});
        captureCamera->SetTargetTexture(nullptr);
    }
    engine::AppInfo& app = engine::Engine::Current().GetAppInfo();
    const std::string path = engine::AppInfo::PathJoin(app.PersistentDataPath(), "Screenshot.png");
    try {
        app.EnsurePersistentDataPath();
        engine::PngWriter().WriteFile(path, picture);
        engine::Log::Info("Screenshot saved: " + path);
    } catch (const std::exception& e) {
        // The writing page still shows the picture held in memory.
        engine::Log::Error("Screenshot could not be saved: " + path + ": " + e.what());
    }

    auto& snapshot = engine::Engine::Current().GetService<SnapshotPicture>();
    // The sprite belongs to the engine-wide service, so this reference outlasts the waits that
    // come before it is put on the page.
    engine::Sprite& sprite = snapshot.Show(picture, captureWidth, captureHeight);
    picture_ = snapshot.texture;

    Routine flash = PhotoEffect();
    co_await std::move(flash);
    co_await engine::WaitSeconds(0.5f);

    if (storyWriting) {
        storyWriting->SetActive(true);
    }
    // Emptied in the same step that opens the page, so no earlier text shows while the picture
    // shrinks into place.
    storyContentText->SetText("");
    storyDetailText->SetText("");
    screenshot->SetSprite(&sprite);
    screenshot->GetTransform().SetLocalScale({10, 10, 10});
    engine::Tweens::Scale(screenshot->GetTransform(), 1.0f, 0.5f);
    // Slightly longer than the 0.5 second shrink from scale 10 to 1, so typing starts once the
    // picture has settled.
    co_await engine::WaitSeconds(0.6f);

    skipButton->GetGameObject().SetActive(true);
    // The same button now serves the writing page. StopStory has to be removed first, or one press
    // would call both handlers.
    skipButton->OnClick().RemoveAllListeners();
    skipButton->OnClick().AddListener(*this, &GameStory::StopStoryWriting);

    std::string content = GetText("story_content");
    // Passing false keeps the paragraph on the page after typing, unlike a speech line, which
    // closes its bubble.
    Routine first = ShowDialogue(&storyContentText->GetGameObject(), std::move(content), false);
    co_await std::move(first);
    std::string detail = GetText("story_detail");
    Routine second = ShowDialogue(&storyDetailText->GetGameObject(), std::move(detail), false);
    co_await std::move(second);
    co_await engine::WaitSeconds(1);
    DoneStory();
}

void GameStory::DoneStory() {
    if (isDone) {
        return;
    }
    // Set before the popup opens, so a delayed call from SkipWriting that arrives after the page
    // has closed by itself shows no second popup.
    isDone = true;
    story::ShowDoneGamePopup();
    GetGameObject().SetActive(false);
}

// --- Skips -----------------------------------------------------------------------------------------

void GameStory::RequestSkip(void (GameStory::*granted)()) {
    if (story::IsFirstPlay()) {
        (this->*granted)();
        return;
    }
    auto ads = AdMgr::Instance();
    if (!ads) {
        return;
    }
    // The reward may arrive long after this call returns. The callback therefore holds a handle
    // instead of this, and does nothing if the chapter is gone.
    Ref<GameStory> self(*this);
    ads->OnRewardView(
        [self, granted] {
            if (GameStory* chapter = self.Get()) {
                (chapter->*granted)();
            }
        },
        [] {});
}

void GameStory::StopStory() {
    // Hidden before the request, so a second press cannot ask for another ad.
    skipButton->GetGameObject().SetActive(false);
    if (captured) {
        return;
    }
    RequestSkip(&GameStory::SkipToCapture);
    // Records the request, whether or not the skip is granted.
    AdsLib::FirebaseManager::FireBaseLogEvent("Skipstory");
}

void GameStory::SkipToCapture() {
    // Stopping the routines is not enough: a wobble loops until ShakeCharacter kills it, and that
    // routine is now stopped, so the tweens have to be ended as well.
    StopAllRoutines();
    engine::Tweens::KillAll(false);
    StartRoutine(Capture());
}

void GameStory::StopStoryWriting() {
    skipButton->GetGameObject().SetActive(false);
    if (isDone) {
        return;
    }
    RequestSkip(&GameStory::SkipWriting);
    AdsLib::FirebaseManager::FireBaseLogEvent("Skipstory2");
}

void GameStory::SkipWriting() {
    // This also stops Capture before it reaches its own DoneStory call, so the delayed call below
    // closes the page instead, after two seconds of reading time.
    StopAllRoutines();
    engine::Tweens::KillAll(false);
    // Both texts show in full even when the skip comes before their typing began.
    storyContentText->GetGameObject().SetActive(true);
    storyContentText->SetText(GetText("story_content"));
    storyDetailText->GetGameObject().SetActive(true);
    storyDetailText->SetText(GetText("story_detail"));
    Ref<GameStory> self(*this);
    engine::Tweens::DelayedCall(
        2.0f,
        [self] {
            if (GameStory* chapter = self.Get()) {
                chapter->DoneStory();
            }
        },
        true);
}

} // namespace Dev::Scripts::GamePlay::GameStory
