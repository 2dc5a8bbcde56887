/*
 * Checks the sizes and positions that layout groups and content size fitters give their children
 * and themselves. A change to a text, sprite or group setting only takes effect at the next layout
 * pass, so the tests either force one with LayoutRebuilder or run frames and let the canvas do it.
 * The counter fixture holds an icon and a text in a fitted row, and its tests change that content
 * and follow the width. The expected numbers rest on the text estimate of half a font size per
 * character.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Near;

class LayoutTest : public uitest::UiTest {
protected:
    void SetUp() override { canvas = &MakeCanvas("Canvas"); }
    // Corner 0 is the bottom left and corner 1 the top left; i must be from 0 to 3. The tests read
    // left edges and tops from these.
    static Vector3 Corner(RectTransform& rt, int i) {
        Vector3 corners[4];
        rt.GetWorldCorners(corners);
        return corners[i];
    }
    TextLabel& Label(const std::string& name, Transform& parent, const std::string& text, float fontSize) {
        auto& label = MakeRect(name, &parent).GetGameObject().AddComponent<TextLabel>();
        label.SetFontSize(fontSize);
        label.SetText(text);
        return label;
    }
    Canvas* canvas = nullptr;
};

class CounterLayoutTest : public LayoutTest {
protected:
    void SetUp() override {
        // Must run first, as the counter below is placed on the canvas it creates.
        LayoutTest::SetUp();
        // A coin icon and an amount in a row whose width follows its content.
        counter = &MakeRectAt("Counter", T(*canvas), {100, 1700, 50, 80});
        auto& row = counter->GetGameObject().AddComponent<HorizontalLayoutGroup>();
        row.SetPadding({10, 10, 5, 5});
        row.SetSpacing(5);
        row.SetControlChildWidth(true);
        row.SetChildAlignment(Alignment::Left);
        // Only the width is fitted; the height stays at the 80 given above.
        counter->GetGameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        Sprite& coin = Eng().CreateAsset<Sprite>("Coin");
        coin.SetPixelSize(60, 60);
        icon = &MakeRect("Icon", counter);
        auto& image = icon->GetGameObject().AddComponent<SpriteImage>();
        image.SetSprite(&coin);
        // The row sets widths only, so this call is what gives the icon its height of 60.
        image.SetNativeSize();
        text = &Label("Amount", *counter, "0", 40);
    }
    RectTransform* counter = nullptr;
    RectTransform* icon = nullptr;
    TextLabel* text = nullptr;
};

TEST_F(CounterLayoutTest, ARebuildMakesTheCounterAsWideAsItsTextInTheSameFrame) {
    text->SetText("1.2k");
    LayoutRebuilder::ForceRebuildLayoutImmediate(*counter);
    // 10 + icon 60 + 5 + text 80 + 10.
    EXPECT_FLOAT_EQ(counter->GetRect().width, 165);
    EXPECT_FLOAT_EQ(RectOf(*text).GetRect().width, 80);
    EXPECT_FLOAT_EQ(Corner(*icon, 0).x, 110);
    EXPECT_FLOAT_EQ(Corner(RectOf(*text), 0).x, 175);
    // Height is not controlled: each child keeps its own, centred in the inner 70.
    EXPECT_TRUE(Near(Corner(*icon, 1), {110, 1770, 0}));
    // The inner area runs from 1705 to 1775 with its centre at 1740. The icon's top is 1740 + 30 =
    // 1770. The label keeps its height of 100 and sticks out of the area, with its top at 1740 +
    // 50 = 1790.
    EXPECT_TRUE(Near(Corner(RectOf(*text), 1), {175, 1790, 0}));

    text->SetText("123.4k");
    // The new text alone moves nothing. After the rebuild its six characters take 120, so 10 + 60
    // + 5 + 120 + 10 = 205.
    EXPECT_FLOAT_EQ(counter->GetRect().width, 165);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*counter);
    EXPECT_FLOAT_EQ(counter->GetRect().width, 205);
    // The counter keeps its left edge: its pivot is there.
    EXPECT_FLOAT_EQ(Corner(*counter, 0).x, 100);
}

TEST_F(CounterLayoutTest, TheCanvasRebuildsLayoutsOncePerFrame) {
    text->SetText("1.2k");
    Frames();
    EXPECT_FLOAT_EQ(counter->GetRect().width, 165);
    icon->GetGameObject().SetActive(false);
    Frames();
    // An inactive child gives up its spacing too: 10 + 80 + 10 = 100, and the text moves to the
    // left padding at 110.
    EXPECT_FLOAT_EQ(counter->GetRect().width, 100);
    EXPECT_FLOAT_EQ(Corner(RectOf(*text), 0).x, 110);
}

// A size source that counts how often the layout asks it.
class Meter : public Behaviour, public IPreferredSize {
public:
    // Mutable because the size queries are const and still have to count their calls.
    mutable int asked = 0;
    float PreferredWidth() const override { return ++asked, 10.0f; }
    float PreferredHeight() const override { return ++asked, 10.0f; }
};

TEST_F(CounterLayoutTest, AFrameInWhichNothingChangedDoesNoLayoutWork) {
    Meter& meter = MakeRect("Meter", counter).GetGameObject().AddComponent<Meter>();
    // Lets the layout caused by the setup finish, so that the count starts from a settled state.
    Frames(2);
    meter.asked = 0;
    Frames(3);
    EXPECT_EQ(meter.asked, 0);
    EXPECT_EQ(CanvasUpdateSystem::Current().LastRebuildCount(), 0u);

    const float before = counter->GetRect().width;
    text->SetText("1.2k");
    EXPECT_FLOAT_EQ(counter->GetRect().width, before); // laid out by the next pass, not at once
    Frames();
    EXPECT_FLOAT_EQ(counter->GetRect().width, 180); // 10 + 60 + 5 + 80 + 5 + 10 + 10
    // The meter itself did not change, but laying out the row asks all its size sources again. The
    // whole counter counts as one rebuild.
    EXPECT_GT(meter.asked, 0);
    EXPECT_EQ(CanvasUpdateSystem::Current().LastRebuildCount(), 1u);
    meter.asked = 0;
    Frames(2);
    EXPECT_EQ(meter.asked, 0);
}

TEST_F(CounterLayoutTest, EveryKindOfChangeRelaysTheCounterInTheNextPass) {
    auto& row = *counter->GetGameObject().GetComponent<HorizontalLayoutGroup>();
    Sprite& big = Eng().CreateAsset<Sprite>("Big");
    big.SetPixelSize(100, 100);
    // Filled by the step that adds a child and used by the two after it, so those three steps must
    // keep their order.
    Ref<GameObject> extra;
    struct Step {
        const char* change;
        std::function<void()> apply;
        float width;
    };
    // The steps build on each other, and each width includes all earlier changes. The added label
    // brings 40 plus a spacing of 15, from 195 to 250. With its size source disabled it counts as
    // 0 wide but keeps its spacing, hence 210. The larger sprite replaces 60 by 100, and moving
    // the icon out takes away 100 + 15.
    const std::vector<Step> steps = {
        {"text", [&] { text->SetText("1.2k"); }, 165},
        {"padding",
         [&] {
             row.SetPadding({20, 20, 5, 5});
         },
         185},
        {"spacing", [&] { row.SetSpacing(15); }, 195},
        {"child added", [&] { extra = &Label("Extra", *counter, "ab", 40).GetGameObject(); }, 250},
        {"child's size source disabled", [&] { extra->GetComponent<TextLabel>()->SetEnabled(false); }, 210},
        {"child destroyed", [&] { DestroyImmediate(extra.Get()); }, 195},
        {"child deactivated", [&] { icon->GetGameObject().SetActive(false); }, 120},
        {"child activated", [&] { icon->GetGameObject().SetActive(true); }, 195},
        {"sprite", [&] { icon->GetGameObject().GetComponent<SpriteImage>()->SetSprite(&big); }, 235},
        {"child moved out", [&] { icon->SetParent(&T(*canvas), false); }, 120},
        {"group disabled", [&] { row.SetEnabled(false); }, 0}, // no size source left for the fitter
    };
    // Settles the setup first, so that the first width can only come from the first step.
    Frames();
    for (const Step& step : steps) {
        step.apply();
        Frames();
        EXPECT_FLOAT_EQ(counter->GetRect().width, step.width) << step.change;
    }
}

TEST_F(LayoutTest, AColumnPlacesItsChildrenInsideItsPaddingByItsAlignment) {
    RectTransform& column = MakeRectAt("Column", T(*canvas), {100, 100, 300, 500});
    auto& group = column.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({10, 10, 20, 0});
    group.SetSpacing(15);
    group.SetChildAlignment(Alignment::Top);
    RectTransform& a = MakeRect("A", &column);
    a.SetSizeDelta({100, 50});
    RectTransform& b = MakeRect("B", &column);
    b.SetSizeDelta({200, 80});

    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // The column spans 100 to 400 across and 100 to 600 up. Less the padding, the centre is at
    // 250, so A starts at 200 and B at 150. A's top is 600 - 20 = 580 and B's is 580 - 50 - 15 =
    // 515.
    EXPECT_TRUE(Near(Corner(a, 1), {200, 580, 0}));
    EXPECT_TRUE(Near(Corner(b, 1), {150, 515, 0}));
    // Heights add up, 20 + 50 + 15 + 80 = 165, while across only the widest child counts, 10 + 200
    // + 10 = 220.
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 165);
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 220);

    group.SetChildAlignment(Alignment::Bottom);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // The stack now rests on the bottom edge at 100: B reaches 180, and A runs from 195 to 245.
    EXPECT_TRUE(Near(Corner(a, 1), {200, 245, 0}));
    EXPECT_TRUE(Near(Corner(b, 0), {150, 100, 0}));

    group.SetControlChildWidth(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // A column that controls widths stretches each child to the full inner width, 300 - 20 = 280.
    EXPECT_FLOAT_EQ(a.GetRect().width, 280);
    EXPECT_FLOAT_EQ(Corner(b, 0).x, 110);

    column.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(column.GetRect().height, 165);
}

TEST_F(LayoutTest, NestedFittersSizeTheInnerRowsBeforeTheColumnAroundThem) {
    RectTransform& column = MakeRectAt("Column", T(*canvas), {0, 0, 10, 10});
    column.GetGameObject().AddComponent<VerticalLayoutGroup>();
    auto& fit = column.GetGameObject().AddComponent<ContentSizeFitter>();
    fit.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (auto [name, words] : {std::pair{"Short", "abcd"}, std::pair{"Long", "abcdefgh"}}) {
        RectTransform& row = MakeRect(name, &column);
        row.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetControlChildWidth(true);
        row.GetGameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        Label(std::string(name) + "Text", row, words, 20);
    }

    // The column reads the widths of its rows, which start at 100. They must be fitted to 40 and
    // 80 first, or the column would come out 100 wide.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Rows keep their own height of 100; the column is as wide as its widest row.
    EXPECT_TRUE(Near(column.GetRect().size(), {80, 200}));
    // The column does not control widths, so the short row stays at its own 40 and is not
    // stretched to 80.
    EXPECT_FLOAT_EQ(RectOf(*column.GetGameObject().Children()[0]).GetRect().width, 40);
}

TEST_F(LayoutTest, AnObjectWithoutSizeSourcesPrefersNothing) {
    RectTransform& empty = MakeRect("Empty", &T(*canvas));
    EXPECT_FLOAT_EQ(LayoutRebuilder::PreferredSize(empty.GetGameObject(), RectTransform::Axis::Horizontal), 0);
    TextLabel& label = Label("Label", T(*canvas), "abc", 20);
    EXPECT_FLOAT_EQ(LayoutRebuilder::PreferredSize(label.GetGameObject(), RectTransform::Axis::Horizontal), 30);
    label.SetEnabled(false);
    // A disabled label no longer counts as a size source, and the size of the rectangle is not
    // used in its place.
    EXPECT_FLOAT_EQ(LayoutRebuilder::PreferredSize(label.GetGameObject(), RectTransform::Axis::Horizontal), 0);
}

} // namespace
