/*
 * Checks that answers posted to the queue run from the frame loop and not inside Post, ordered by
 * due time and then by posting. PostTagged is the probe: it writes a tag and the frame of arrival
 * into `arrivals`, so one comparison covers both order and timing. Nothing arrives until a test
 * steps the engine with Frames or Seconds.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdk/AnswerQueue.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::sdk::AnswerQueue;

namespace {

class AnswerQueueTest : public sdktest::SdkTest {
protected:
    AnswerQueue& Queue() { return AnswerQueue::Current(); }
    /// Posts an answer that records its tag and the frame it arrived in.
    void PostTagged(double latency, std::string tag) {
        // The tag is captured by value because the lambda runs after the parameter is gone; the
        // frame count is read on arrival, not on posting.
        Queue().Post(latency, [this, tag] { arrivals.push_back(tag + "@" + std::to_string(Eng().FrameCount())); });
    }
    std::vector<std::string> arrivals;
};

TEST_F(AnswerQueueTest, AnAnswerWithNoLatencyStillWaitsForTheFrameLoop) {
    bool arrived = false;
    Queue().Post(0, [&] { arrived = true; });
    EXPECT_FALSE(arrived);
    EXPECT_EQ(Queue().Pending(), 1u);
    Frames(1);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(Queue().Pending(), 0u);
}

TEST_F(AnswerQueueTest, AnswersArriveAtTheFirstFrameAfterTheirLatencyByDueTimeThenPostOrder) {
    PostTagged(0.5, "slow");
    PostTagged(0.1, "first");
    PostTagged(0.1, "second");
    // A latency below zero counts as already due, so this arrives at frame 1 although it was
    // posted last.
    PostTagged(-3, "negative");
    Frames(5);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"negative@1"}));
    Frames(25);
    // 0.1 s is 6 frames of 1/60 s and 0.5 s is 30.
    EXPECT_EQ(arrivals, (std::vector<std::string>{"negative@1", "first@6", "second@6", "slow@30"}));
}

TEST_F(AnswerQueueTest, AnAnswerPostedWhileTheQueueDrainsWaitsForTheNextFrame) {
    Queue().Post(0, [this] {
        // Due at once, yet held until frame 2. If the running drain took it up, an answer that
        // posts itself again could keep one frame busy forever.
        PostTagged(0, "inner");
        arrivals.push_back("outer@" + std::to_string(Eng().FrameCount()));
    });
    Frames(1);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"outer@1"}));
    Frames(1);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"outer@1", "inner@2"}));
}

TEST_F(AnswerQueueTest, LatencyCountsUnscaledTimeSoAStoppedGameClockDoesNotHoldAnswers) {
    Eng().SetTimeScale(0);
    PostTagged(0.25, "answer");
    // 15 frames of 1/60 s make 0.25 s of unscaled time.
    Frames(15);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"answer@15"}));
}

TEST_F(AnswerQueueTest, AFailingAnswerIsLoggedAndTheOthersStillArrive) {
    Queue().Post(0, [] { throw std::runtime_error("handler broke"); });
    PostTagged(0, "after");
    Frames(1);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Exception, "handler broke"));
    EXPECT_EQ(arrivals, (std::vector<std::string>{"after@1"}));
}

TEST_F(AnswerQueueTest, ClearDropsQueuedAnswersAndTheRestOfADrainUnderWay) {
    // Posted first with the same latency as "same drain", so it runs first and removes an answer
    // that is already due in this very frame.
    Queue().Post(0, [this] { Queue().Clear(); });
    PostTagged(0, "same drain");
    PostTagged(1, "later");
    Seconds(2);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(Queue().Pending(), 0u);
}

} // namespace
