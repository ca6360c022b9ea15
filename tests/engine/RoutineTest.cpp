/*
 * Starts coroutines on a Sequencer and steps the engine, checking in which frame each wait ends.
 * The routines append to marks, often with Time::frameCount, so one list shows both order and
 * timing. Starting a routine runs it up to its first wait at once; after that the engine's frames
 * resume it, until it returns, is stopped, or its owner is deactivated or destroyed. The last test
 * covers the reuse of memory blocks by size and needs no engine.
 */
#include "engine/core/Log.h"
#include "engine/core/RecycledBlocks.h"
#include "tests/support/EngineFixture.h"
#include <string>
#include <vector>

namespace {
class Sequencer : public Behaviour {
public:
    std::vector<std::string> marks;
    bool flag = false;

    Routine Scaled(float seconds) {
        marks.push_back("begin");
        co_await WaitForSeconds(seconds);
        marks.push_back(Str("scaled@", Time::frameCount));
    }
    Routine Real(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        marks.push_back(Str("real@", Time::frameCount));
    }
    Routine Frames() {
        co_await NextFrame();
        marks.push_back(Str("frame@", Time::frameCount));
        co_await NextFrame();
        marks.push_back(Str("frame@", Time::frameCount));
    }
    Routine UntilFlag() {
        // The condition reads the member through this, so it sees a flag that the test sets
        // between frames.
        co_await WaitUntil([this] { return flag; });
        marks.push_back(Str("flag@", Time::frameCount));
    }
    Routine Child() {
        marks.push_back("child begin");
        co_await WaitForSeconds(0.1f);
        marks.push_back("child end");
    }
    Routine Parent() {
        marks.push_back("parent begin");
        // The child starts at once, within the parent's own run, and the parent goes on in the
        // same frame in which the child ends.
        co_await Child();
        marks.push_back("parent end");
    }
    Routine Forever() {
        for (;;) {
            marks.push_back("tick");
            co_await NextFrame();
        }
    }
    // Filled in from what StartCoroutine returns. The body has by then run to its first wait, so
    // it may read this only after that wait.
    RoutineHandle self;
    Routine StopsItself() {
        marks.push_back("before");
        co_await NextFrame();
        StopCoroutine(self);
        // The stop takes hold here: the routine is not resumed from this wait.
        co_await NextFrame();
        marks.push_back("never");
    }
};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override { seq = GameObject::Create("seq")->AddComponent<Sequencer>(); }
    Sequencer* seq = nullptr;
};
} // namespace

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    Time::timeScale = 0.5f;
    seq->StartCoroutine(seq->Scaled(0.5f));
    seq->StartCoroutine(seq->Real(0.5f));
    EXPECT_EQ(seq->marks, std::vector<std::string>{"begin"}); // runs to its first wait at once
    Frames(70, 1.0f / 60.0f);
    // Real: 0.5 s = 30 frames. Scaled at half speed: 60 frames.
    EXPECT_EQ(seq->marks, (std::vector<std::string>{"begin", "real@30", "scaled@60"}));
}

TEST_F(RoutineTest, RealWaitsRunWhilePaused) {
    Time::timeScale = 0.0f;
    seq->StartCoroutine(seq->Scaled(0.1f));
    seq->StartCoroutine(seq->Real(0.1f));
    Frames(30);
    // At scale 0 the scaled wait gets no nearer to its end, however many frames pass.
    EXPECT_EQ(seq->marks, (std::vector<std::string>{"begin", "real@6"}));
}

TEST_F(RoutineTest, FramesConditionsAndChildren) {
    seq->StartCoroutine(seq->Frames());
    seq->StartCoroutine(seq->UntilFlag());
    seq->StartCoroutine(seq->Parent());
    // The other two routines reach their first wait without leaving a mark.
    EXPECT_EQ(seq->marks, (std::vector<std::string>{"parent begin", "child begin"}));
    engine.Frame(0.05f);
    engine.Frame(0.05f);
    seq->flag = true;
    engine.Frame(0.05f);
    // The child's 0.1 s is up after two frames of 0.05 s, and its parent follows in that frame.
    // The flag, set after frame 2, is seen in frame 3.
    EXPECT_EQ(seq->marks, (std::vector<std::string>{"parent begin", "child begin", "frame@1", "frame@2",
                                                    "child end", "parent end", "flag@3"}));
}

TEST_F(RoutineTest, HandlesStopRoutinesAndReportFinished) {
    RoutineHandle forever = seq->StartCoroutine(seq->Forever());
    RoutineHandle quick = seq->StartCoroutine(seq->Frames());
    Frames(3);
    // Frames has two waits, so three frames are enough to end it.
    EXPECT_TRUE(quick.finished());
    EXPECT_FALSE(forever.finished());
    seq->StopCoroutine(forever);
    EXPECT_TRUE(forever.finished());
    size_t ticks = seq->marks.size();
    Frames(3);
    EXPECT_EQ(seq->marks.size(), ticks);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    seq->self = seq->StartCoroutine(seq->StopsItself());
    Frames(5);
    EXPECT_EQ(seq->marks, std::vector<std::string>{"before"});
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    RoutineHandle h = seq->StartCoroutine(seq->Forever());
    Frames(2);
    // Takes effect at frame end, so the frames that follow are needed before the handle can report
    // it.
    Destroy(seq->gameObject());
    Frames(2);
    EXPECT_TRUE(h.finished());
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndInactiveOwnersCannotStartThem) {
    RoutineHandle h = seq->StartCoroutine(seq->Forever());
    seq->gameObject()->SetActive(false);
    // Unlike Destroy, deactivation ends the routine with no frame in between.
    EXPECT_TRUE(h.finished());
    LogCapture log;
    RoutineHandle refused = seq->StartCoroutine(seq->Forever());
    EXPECT_FALSE(refused.valid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST(RecycledBlocksTest, ABlockGivenBackIsTakenAgainBySomethingOfItsSizeOnly) {
    void* first = RecycledBlocks::Take(200);
    RecycledBlocks::Give(first, 200);
    void* other = RecycledBlocks::Take(72);
    // The 200-byte block is free at this point but must not serve a request for 72.
    EXPECT_NE(other, first);
    void* again = RecycledBlocks::Take(200);
    EXPECT_EQ(again, first);
    // Given back with the sizes they were taken with, since the size decides who may get a block
    // next.
    RecycledBlocks::Give(again, 200);
    RecycledBlocks::Give(other, 72);
}
