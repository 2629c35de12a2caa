/*
 * Checks how a sequence lays tweens, pauses and callbacks on one timeline and drives them as a
 * unit. Each test builds its timeline first, then steps frames of 0.05 s and compares the values
 * the tweens have written. Killing, completing, restarting or looping acts on the whole timeline,
 * including tweens that have not begun.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/TweenManager.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

class SequenceTest : public TweenTest {
  protected:
    // A tween of one second from 0 to 10 into `value`.
    Tween Leg(float& value) {
        // The setter keeps a reference, so the float must outlive the tween. The value rises
        // evenly: 0.25 s into a leg it reads 2.5.
        return Tweens().Value(0.0f, 10.0f, 1.0f, [&value](float v) { value = v; });
    }
    // -1 lies outside the 0 to 10 range of a leg, so reading it back proves that the leg has
    // written nothing yet.
    float a = -1, b = -1;
};

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnother) {
    Sequence s = Tweens().CreateSequence();
    s.Append(Leg(a)).Append(Leg(b));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Frames(10);
    EXPECT_NEAR(a, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(b, -1.0f);
    // 30 frames in all are 1.5 s: the first leg is over and the second is half way, at 5.
    Frames(20);
    EXPECT_NEAR(a, 10.0f, 1e-4f);
    EXPECT_NEAR(b, 5.0f, 1e-4f);
}

TEST_F(SequenceTest, AJoinedTweenStartsWithTheOnePlacedBeforeIt) {
    Sequence s = Tweens().CreateSequence();
    s.AppendInterval(0.5f).Append(Leg(a)).Join(Leg(b));
    // 0.5 s is the end of the pause: both legs have just begun and replaced -1 with 0. Five frames
    // later they are 0.25 s in, at 2.5.
    Frames(10);
    EXPECT_NEAR(a, 0.0f, 1e-4f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(a, 2.5f, 1e-4f);
    EXPECT_NEAR(b, 2.5f, 1e-4f);
}

TEST_F(SequenceTest, AnInsertedTweenStartsAtItsTime) {
    Sequence s = Tweens().CreateSequence();
    s.Append(Leg(a)).Insert(0.5f, Leg(b));
    // The latest end sets the length: the inserted leg runs from 0.5 to 1.5 s, past the end of the
    // first at 1 s.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Frames(20);
    EXPECT_NEAR(a, 10.0f, 1e-4f);
    EXPECT_NEAR(b, 5.0f, 1e-4f);
}

TEST_F(SequenceTest, CallbacksRunOnceWhenTheTimelinePassesThem) {
    std::vector<std::string> order;
    Sequence s = Tweens().CreateSequence();
    s.Append(Leg(a))
        .AppendCallback([&] { order.push_back("after a at " + std::to_string(a)); })
        .AppendInterval(1.0f)
        .InsertCallback(1.5f, [&] { order.push_back("mid"); })
        .OnComplete([&] { order.push_back("done"); });
    // The timeline holds a callback at 1 s, "mid" at 1.5 s and the end at 2 s. 19 frames reach
    // only 0.95 s, so nothing has run.
    Frames(19);
    EXPECT_TRUE(order.empty());
    Frames(1);
    ASSERT_EQ(order.size(), 1u);
    // The text records the value during the call: the leg writes its final 10 before the callback
    // placed at its end runs.
    EXPECT_EQ(order[0], "after a at 10.000000");
    Frames(40);
    EXPECT_EQ(order, (std::vector<std::string>{"after a at 10.000000", "mid", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ALoopingSequenceReplaysItsTweensAndCallbacks) {
    int calls = 0;
    Sequence s = Tweens().CreateSequence();
    s.Append(Leg(a)).AppendCallback([&] { ++calls; });
    // The count is the total number of passes, not extra ones: 1.25 s is a quarter into the second
    // pass, and by 2.25 s the sequence is over.
    s.SetLoops(2);
    Frames(25);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(a, 2.5f, 1e-4f);
    Frames(20);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, APauseThenTweensJoinedTogetherMakeADelayedFade) {
    Sequence s = Tweens().CreateSequence();
    s.AppendInterval(2.0f);
    s.Append(Tweens().Value(1.0f, 0.0f, 0.3f, [&](float v) { a = v; }));
    s.Join(Tweens().Value(1.0f, 0.0f, 0.3f, [&](float v) { b = v; }));
    // 1.95 s is still within the pause, so the fade has not yet written its start value of 1.
    Frames(39);
    EXPECT_FLOAT_EQ(a, -1.0f);
    Frames(4);  // 2.15 s
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, KillingATweenPlacedInASequenceKillsTheSequence) {
    Tween leg = Leg(a);
    Sequence s = Tweens().CreateSequence();
    s.Append(leg).Append(Leg(b));
    Frames(5);
    // The kill comes at 0.25 s, so the first leg stays at 2.5 and the second, never begun, leaves
    // its float at -1.
    leg.Kill();
    EXPECT_FALSE(s.IsActive());
    Frames(30);
    EXPECT_NEAR(a, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b, -1.0f);
}

TEST_F(SequenceTest, CompletingASequenceEndsEveryTweenInIt) {
    Sequence s = Tweens().CreateSequence();
    s.Append(Leg(a)).Append(Leg(b));
    Frames(5);
    s.Complete();
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompletingASequenceWithoutCallbacksRunsNoneOfItsCalls) {
    int calls = 0;
    Sequence s = Tweens().CreateSequence();
    s.Append(Leg(a)).AppendCallback([&] { ++calls; }).Append(Leg(b)).OnComplete([&] { ++calls; });
    // The false argument silences both kinds of call, the one on the timeline and the one at
    // completion, yet the values still jump to their ends.
    s.Complete(false);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartingASequencePutsItsTweensBackToTheirStart) {
    Sequence s = Tweens().CreateSequence();
    s.Append(Leg(a)).Append(Leg(b));
    Frames(30);
    s.Restart();
    // Restart writes the start values at once, with no frame in between, and does so for the
    // second leg too, which was half way at 1.5 s.
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Frames(5);
    EXPECT_NEAR(a, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, ATweenCannotBePlacedInTwoSequences) {
    Tween leg = Leg(a);
    Sequence first = Tweens().CreateSequence();
    Sequence second = Tweens().CreateSequence();
    first.Append(leg);
    second.Append(leg);
    // The refused tween adds no length to the second sequence; the refusal shows up as a log
    // message, not as an exception.
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
    EXPECT_TRUE(log.sink->Contains("already placed"));
}

}  // namespace
