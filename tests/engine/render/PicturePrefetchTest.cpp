/*
 * Checks which textures are decoded ahead of time for a tree of game objects, when that happens
 * and when the result is dropped again. The first test calls PrefetchPictures directly. The others
 * hang a PicturePrefetch component on a screen object, give it a function that returns the objects
 * to come, and step frames. The textures take their pixels from small functions, so no picture
 * files are needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/LabelRenderer.h"
#include "engine/render/PicturePrefetch.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"
#include "tests/support/Fixture.h"

namespace {

using namespace engine;

class PicturePrefetchTest : public testsupport::EngineTest {
protected:
    // A page that decodes on first use, and a sprite on it.
    Sprite& Picture(const std::string& name) {
        Texture& page = Eng().CreateAsset<Texture>(name);
        page.SetPixelSource(4, 4, [] {
            Image pixels(4, 4, PixelFormat::Rgba32);
            // With an alpha of 128 the premultiplied colour differs from the straight one, so a
            // test can tell which of the two it was given.
            pixels.Fill({200, 100, 50, 128});
            return pixels;
        });
        pages.push_back(&page);
        return Sprite::Create(page, {0, 0, 4, 4});
    }
    // Takes both states as a yes, so the answer does not depend on how far the decoding has got.
    bool Wanted(const Sprite& sprite) const {
        const Texture* page = sprite.GetTexture();
        return page->IsPrefetching() || page->IsResident();
    }

    std::vector<Texture*> pages;
};

TEST_F(PicturePrefetchTest, AScreenGetsReadyWhatItShowsOnceSwitchedOnNotItsHiddenParts) {
    Sprite& back = Picture("Back");
    Sprite& face = Picture("Face");
    Sprite& badge = Picture("Badge");
    Sprite& later = Picture("Later");
    Texture& snapshot = Eng().CreateAsset<Texture>("Snapshot");
    snapshot.SetPixelSource(2, 2, [] { return Image(2, 2, PixelFormat::Rgba32); });

    GameObject& screen = GameObject::Create("Screen");
    screen.AddComponent<SpriteRenderer>().SetSprite(&back);
    GameObject& card = GameObject::Create("Card", screen.GetTransform());
    card.AddComponent<SpriteImage>().SetSprite(&face);
    card.AddComponent<SpriteImage>().SetSprite(&face); // one page, queued once
    card.AddComponent<TextureImage>().SetTexture(&snapshot);
    GameObject& hidden = GameObject::Create("Hidden", card.GetTransform());
    hidden.AddComponent<SpriteImage>().SetSprite(&later);
    hidden.SetActive(false);
    GameObject& off = GameObject::Create("Off", screen.GetTransform());
    auto& offImage = off.AddComponent<SpriteImage>();
    offImage.SetSprite(&badge);
    offImage.SetEnabled(false);
    screen.SetActive(false); // the screen itself is off: what counts is what it shows when switched on

    // The three are the pages of back and face and the snapshot. Face is shown by two images but
    // counts once, while the inactive object and the disabled image are left out.
    EXPECT_EQ(PrefetchPictures(screen), 3);
    EXPECT_TRUE(Wanted(back));
    EXPECT_TRUE(Wanted(face));
    EXPECT_TRUE(snapshot.IsPrefetching());
    EXPECT_FALSE(Wanted(later));
    EXPECT_FALSE(Wanted(badge));
    EXPECT_EQ(PrefetchPictures(screen), 0) << "what is on its way is not queued again";

    // Only later and badge are new here. The three from the first call are already on their way
    // and are not counted again.
    EXPECT_EQ(PrefetchPictures(screen, true), 2) << "hidden parts too: the inactive object and the disabled image";
    EXPECT_TRUE(Wanted(later));
    EXPECT_TRUE(Wanted(badge));

    // Waits for outstanding decoding, so the pixels read next come from a finished prefetch.
    Texture::WaitForPrefetches();
    // Premultiplying by 128 / 255 brings 200, 100, 50 to about 100, 50, 25. The outer parentheses
    // keep the commas in the braces from being taken as macro arguments.
    EXPECT_EQ(face.GetTexture()->PremultipliedPixels().GetPixel(0, 0), (Color32{200, 100, 50, 128}.Premultiplied()));
}

TEST_F(PicturePrefetchTest, TheComponentRunsFromTheFirstFrameItsObjectIsShownAndAgainWhileItStays) {
    Sprite& next = Picture("Next");
    // The object to come is inactive, as a following screen would be, and its picture must be
    // found all the same.
    GameObject& following = GameObject::Create("Following");
    following.AddComponent<SpriteImage>().SetSprite(&next);
    following.SetActive(false);

    // Switched on while the scene is set up and off again before its first frame: nothing is decoded.
    GameObject& skipped = GameObject::Create("Skipped");
    // Counts how often the component asks for its objects, which shows the frames in which it
    // really does its work.
    int finds = 0;
    auto& early = skipped.AddComponent<PicturePrefetch>();
    early.next = [&] {
        ++finds;
        return std::vector<GameObject*>{&following};
    };
    skipped.SetActive(false);
    Frames(2);
    EXPECT_EQ(finds, 0);
    EXPECT_FALSE(Wanted(next));

    skipped.SetActive(true);
    Frames(1);
    EXPECT_EQ(finds, 1);
    EXPECT_TRUE(next.GetTexture()->IsPrefetching());
    // The component stays shown for ten more frames without asking again, so the repeat is spaced
    // out.
    Frames(10);
    EXPECT_EQ(finds, 1) << "not every frame";

    // Released meanwhile (as the art library does with what is not drawn): asked for again within its idle time.
    next.GetTexture()->Release();
    // Half the idle time must bring exactly one more request, which leaves the other half as a
    // margin before a page would be dropped.
    Frames(static_cast<int>(ArtLibrary::kIdleFrames / 2));
    EXPECT_EQ(finds, 2);
    EXPECT_TRUE(Wanted(next));

    skipped.SetActive(false);
    // Released while the object is off, so nothing may bring the page back even over the whole
    // idle time.
    next.GetTexture()->Release();
    Frames(static_cast<int>(ArtLibrary::kIdleFrames));
    EXPECT_EQ(finds, 2) << "not while its object is off";
    EXPECT_FALSE(Wanted(next));
}

TEST_F(PicturePrefetchTest, WhatAScreenGotReadyAndNothingDrewIsDroppedOnceTheScreenIsGone) {
    // Asked for before any frame runs, so that the library is there to drop the pages nobody
    // draws.
    Eng().GetService<ArtLibrary>();
    Sprite& shown = Picture("Shown");
    Sprite& passed = Picture("Passed");
    Sprite& askedAgain = Picture("AskedAgain");
    GameObject& next = GameObject::Create("Next");
    // One child per sprite, each named after its page, all below the object the screen will name
    // as next.
    for (Sprite* sprite : {&shown, &passed, &askedAgain}) {
        GameObject::Create(sprite->GetTexture()->Name(), next.GetTransform())
            .AddComponent<SpriteImage>()
            .SetSprite(sprite);
    }
    next.SetActive(false);
    GameObject& screen = GameObject::Create("Screen");
    screen.AddComponent<PicturePrefetch>().next = [&] { return std::vector<GameObject*>{&next}; };
    Frames(1);
    ASSERT_TRUE(Wanted(shown) && Wanted(passed) && Wanted(askedAgain));

    // The screen goes as the next one comes: what the next one draws stays, and so does what is asked for again.
    screen.SetActive(false);
    // Reading the pixels stands in for drawing: it makes this page resident, while the other two
    // stay merely prefetched.
    shown.GetTexture()->PremultipliedPixels();
    Frames(5);
    // A new request after the screen has gone. It is the only thing that sets this page apart from
    // the passed one, which is dropped within the next 40 frames.
    askedAgain.GetTexture()->Prefetch();
    Frames(40);
    EXPECT_TRUE(shown.GetTexture()->IsResident());
    EXPECT_TRUE(askedAgain.GetTexture()->IsPrefetching());
    EXPECT_FALSE(Wanted(passed));
}

TEST_F(PicturePrefetchTest, TheFacesOfTheLabelsAScreenWillShowOpenOneAFrame) {
    LabelRenderer& labels = Eng().GetService<LabelRenderer>();
    GameObject& next = GameObject::Create("Next");
    for (const char* font : {"Font_EN", "Font_ZH"}) {
        GameObject::Create(font, next.GetTransform()).AddComponent<TextLabel>().SetFontName(font);
    }
    next.SetActive(false);
    GameObject& screen = GameObject::Create("Screen");
    screen.AddComponent<PicturePrefetch>().next = [&] { return std::vector<GameObject*>{&next}; };
    Frames(1); // the screen's first frame asks for the pictures; the faces follow, one a frame
    EXPECT_FALSE(labels.HasFace("Font_EN") || labels.HasFace("Font_ZH"));
    Frames(1);
    // Comparing two booleans for inequality means that exactly one face is open. Which one comes
    // first is left free.
    EXPECT_NE(labels.HasFace("Font_EN"), labels.HasFace("Font_ZH"));
    Frames(1);
    EXPECT_TRUE(labels.HasFace("Font_EN") && labels.HasFace("Font_ZH"));
}

} // namespace
