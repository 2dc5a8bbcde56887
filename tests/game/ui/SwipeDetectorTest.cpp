/*
 * Presses and drags a SwipeDetector by hand and checks that a swipe needs more than 80 units of
 * horizontal travel from the press point, and that each press yields one at most.
 */
#include <gtest/gtest.h>

#include "game/ui/SwipeDetector.h"
#include "tests/support/Fixture.h"

namespace {

using Dev::Scripts::UI::SwipeDetector;

class SwipeDetectorTest : public testsupport::EngineTest {};

TEST_F(SwipeDetectorTest, FiresOncePerPressPastTheThresholdFromThePressPoint) {
    struct Case {
        const char* what;
        float pressX, dragX;
        SwipeDetector::Direction expected;
    };
    const Case cases[] = {
        {"exactly the threshold", 500, 420, SwipeDetector::None},
        {"one more to the left", 500, 419, SwipeDetector::Left},
        {"one more to the right", 500, 581, SwipeDetector::Right},
        {"measured from the press, not the origin", 900, 850, SwipeDetector::None},
    };
    for (const Case& c : cases) {
        SwipeDetector swipe;
        swipe.Press({c.pressX, 300});
        // The y goes from 300 to 900 in every row, so a vertical move of 600 must not sway the
        // result.
        EXPECT_EQ(swipe.Drag({c.dragX, 900}), c.expected) << c.what;
    }

    SwipeDetector swipe;
    EXPECT_EQ(swipe.Drag({900, 0}), SwipeDetector::None) << "no press yet";
    swipe.Press({100, 0});
    EXPECT_EQ(swipe.Drag({300, 0}), SwipeDetector::Right);
    EXPECT_FALSE(swipe.Armed());
    // This lies 400 left of the press at 100, so only the spent press can explain None.
    EXPECT_EQ(swipe.Drag({-300, 0}), SwipeDetector::None) << "one swipe per press";
    swipe.Press({300, 0});
    EXPECT_EQ(swipe.Drag({100, 0}), SwipeDetector::Left) << "a new press swipes again";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Swipe Right"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Swipe Left"));
}

} // namespace
