/*
 * Checks slider values, sprite image sizes and text label sizes on the shared UI fixture. The two
 * table suites feed a case struct through GetParam() into one fresh component and compare what it
 * reads back; the plain tests follow a longer sequence of calls. Text sizes come from the built-in
 * estimate, except where a test installs a measure function in TextMetrics::Current() and clears
 * it again.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMetrics.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Near;

struct ClampCase {
    float min, max;
    bool whole;
    float input;
    float stored;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ClampCase.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.input << " in [" << c.min << ", " << c.max << "]" << (c.whole ? " whole" : "");
}

class SliderClampTable : public uitest::UiTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTable, ReadingBackGivesTheClampedValue) {
    const ClampCase& c = GetParam();
    auto& slider = GameObject::Create("Slider").AddComponent<Slider>();
    // The maximum goes first: it starts at 1, so a minimum of 2 set before it would stand above it
    // for a moment.
    slider.SetMaxValue(c.max);
    slider.SetMinValue(c.min);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.input);
    EXPECT_FLOAT_EQ(slider.Value(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderClampTable,
                         ::testing::Values(ClampCase{0, 1, false, 0.5f, 0.5f}, ClampCase{0, 1, false, 1.7f, 1},
                                           ClampCase{0, 1, false, -3, 0}, ClampCase{2, 5, false, 10, 5},
                                           ClampCase{2, 5, false, 0, 2}, ClampCase{0, 10, true, 3.4f, 3},
                                           ClampCase{0, 10, true, 3.6f, 4}, ClampCase{0, 10, true, 2.5f, 2}));

class SliderTest : public uitest::UiTest {};

TEST_F(SliderTest, TheChangeListRunsOnlyWhenTheStoredValueChanges) {
    auto& slider = GameObject::Create("Slider").AddComponent<Slider>();
    std::vector<float> seen;
    slider.OnValueChanged().AddListener([&](float v) { seen.push_back(v); });

    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(2); // clamped to 1
    slider.SetValue(3); // still 1
    // Stores 0.2 without calling the listener, so 0.2 is missing from the expected list. The
    // smaller maximum then clamps 0.2 to 0.1, which does notify.
    slider.SetValueWithoutNotify(0.2f);
    slider.SetMaxValue(0.1f); // the range shrinks under the value

    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 0.1f}));
    EXPECT_FLOAT_EQ(slider.Value(), 0.1f);
}

TEST_F(SliderTest, TheNormalisedValueIsTheFractionOfTheRange) {
    auto& slider = GameObject::Create("Slider").AddComponent<Slider>();
    slider.SetMaxValue(6);
    slider.SetMinValue(2);
    slider.SetValue(3);
    // (3 - 2) / (6 - 2) = 0.25, and in the other direction 2 + 0.5 * 4 = 4.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
    slider.SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 4);
}

class SpriteImageTest : public uitest::UiTest {
protected:
    Sprite& MakeSprite(float w, float h) {
        Sprite& s = Eng().CreateAsset<Sprite>("Picture");
        s.SetPixelSize(w, h);
        return s;
    }
};

TEST_F(SpriteImageTest, NativeSizeIsTheSpritesPixelSize) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rt = MakeRect("Image", &T(canvas));
    // With the anchors apart, the rectangle is the anchor span plus the size delta. SetNativeSize
    // has to pull the maximum anchor onto the minimum, or the rectangle would come out larger than
    // the sprite.
    rt.SetAnchorMin({0.2f, 0.2f});
    rt.SetAnchorMax({0.8f, 0.8f});
    auto& image = rt.GetGameObject().AddComponent<SpriteImage>();

    image.SetNativeSize(); // no sprite: nothing changes
    EXPECT_TRUE(Near(rt.SizeDelta(), {100, 100}));

    image.SetSprite(&MakeSprite(300, 150));
    image.SetNativeSize();
    EXPECT_TRUE(Near(rt.GetRect().size(), {300, 150}));
    EXPECT_TRUE(Near(rt.AnchorMax(), {0.2f, 0.2f}));
    EXPECT_FLOAT_EQ(image.PreferredWidth(), 300);
    EXPECT_FLOAT_EQ(image.PreferredHeight(), 150);
}

TEST_F(SpriteImageTest, ADenserSpriteShowsSmallerAgainstTheReferenceDensity) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.GetGameObject().AddComponent<CanvasScaler>().SetReferencePixelsPerUnit(100);
    SpriteImage& image = MakeImageAt("Image", T(canvas), {0, 0, 10, 10});
    Sprite& sprite = MakeSprite(300, 150);
    sprite.SetPixelsPerUnit(200);
    image.SetSprite(&sprite);
    image.SetNativeSize();
    // 300 * 100 / 200 = 150 and 150 * 100 / 200 = 75.
    EXPECT_TRUE(Near(RectOf(image).SizeDelta(), {150, 75}));
}

struct TextCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    bool richText;
    float width;
    float height;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextEstimateTable : public uitest::UiTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextEstimateTable, EstimatesHalfAFontSizePerCharacter) {
    const TextCase& c = GetParam();
    auto& label = MakeRect("Label").GetGameObject().AddComponent<TextLabel>();
    label.SetFontSize(40);
    label.SetRichText(c.richText);
    label.SetText(c.text);
    EXPECT_FLOAT_EQ(label.PreferredWidth(), c.width);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextEstimateTable,
                         ::testing::Values(TextCase{"Plain", "1.2k", true, 80, 48}, TextCase{"Empty", "", true, 0, 0},
                                           TextCase{"TagsTakeNoRoom", "<b>12</b><color=#fff>3</color>", true, 60, 48},
                                           TextCase{"TagsShowWithoutRichText", "<b>12</b>", false, 180, 48},
                                           TextCase{"UnclosedBracketShows", "a<b", true, 60, 48},
                                           TextCase{"WideCharacters", "\xE4\xBD\xA0\xE5\xA5\xBD", true, 80, 48},
                                           TextCase{"AccentsAreOneCharacter", "\xC3\xA9t\xC3\xA9", true, 60, 48},
                                           TextCase{"Lines", "ab\nabcd", true, 80, 96}),
                         [](const auto& info) { return std::string(info.param.name); });

class TextLabelTest : public uitest::UiTest {};

TEST_F(TextLabelTest, WrappedTextBreaksBetweenWordsAtTheRectangleWidth) {
    RectTransform& rt = MakeRect("Label");
    rt.SetSizeDelta({100, 10});
    auto& label = rt.GetGameObject().AddComponent<TextLabel>();
    label.SetFontSize(20);
    label.SetText("aaaa bbbb cccc"); // words of 40, spaces of 10

    // The preferred width ignores the rectangle: 14 characters of 10. The height depends on it:
    // "aaaa bbbb" takes 90 of the 100, the third word moves to a second line, and 2 * 24 = 48.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 140);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 48);
    rt.SetSizeDelta({30, 10}); // narrower than a word: one word a line
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 72);
    label.SetWrapping(false);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 24);
}

TEST_F(TextLabelTest, AnInstalledMeasureReplacesTheEstimate) {
    auto& label = MakeRect("Label").GetGameObject().AddComponent<TextLabel>();
    label.SetText("abc");
    float seenWidth = 0;
    TextMetrics::Current().SetMeasureFunction([&](const TextLabel& l, float maxWidth) {
        seenWidth = maxWidth;
        return Vector2{static_cast<float>(l.GetText().size()) * 7, 11};
    });
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 21);
    // A width query passes no limit, while the height query below passes the rectangle's width of
    // 100. Each check must directly follow its own query, as both write seenWidth.
    EXPECT_TRUE(std::isinf(seenWidth));
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 11);
    EXPECT_FLOAT_EQ(seenWidth, 100);

    // The installed function refers to the local seenWidth, so it is removed before the test
    // returns. An empty function brings the estimate back.
    TextMetrics::Current().SetMeasureFunction({});
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 54);
}

} // namespace
