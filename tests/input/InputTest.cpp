/*
 * Feeds raw pointer, key and text events into the Input singleton and checks what game code reads
 * back through its static queries. Fed events wait in a queue until a frame takes them in, so each
 * check follows a Frame call. Presses and releases show for one frame, while held state lasts
 * until the release. A release that arrives in the same frame as its press is put off to the next
 * one, and several tests count frames on that account. The last test covers the key name lookup
 * and needs no engine.
 */
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"
#include <functional>

class InputTest : public EngineTest {
protected:
    Input& in = Input::Instance();
    // Nothing fed through in shows up in the queries until this has run.
    void Frame() { engine.Frame(1.0f / 60.0f); }
};

TEST_F(InputTest, TouchesGoThroughTheirPhasesOneFrameEach) {
    in.PointerDown(4, {100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // GetTouch takes an index, not a finger id: the only touch is at index 0 although its finger
    // is 4.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    // With no new event the touch moves on from Began by itself, and the mouse button changes from
    // just pressed to held.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    in.PointerMove(4, {110, 200});
    in.PointerMove(4, {130, 190});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (100, 200) to (130, 190) is (30, -10); the last move alone would give (20, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10)); // both moves of the frame
    EXPECT_EQ(Input::mousePosition(), Vector2(130, 190));
    in.PointerUp(4, {130, 190});
    Frame();
    // A lifted finger stays in the list for this one frame, so that its end can be read, and is
    // gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // rawPosition keeps the point of the press, whatever moves came after it.
    EXPECT_EQ(Input::GetTouch(0).rawPosition, Vector2(100, 200));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0); // out of range reads as a default touch
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesAreSpreadOverTwo) {
    // The four events take three frames: the pointer's press, then its release together with the
    // press of D, then the release of D.
    in.PointerDown(0, {10, 10});
    in.PointerUp(0, {10, 10});
    in.KeyDown(KeyCode::D);
    in.KeyUp(KeyCode::D);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Events after the held-back release wait with it, so their order is kept.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::D));
    // An empty queue shows that the held-back events were delivered and not left waiting.
    EXPECT_FALSE(in.hasPendingEvents());
}

TEST_F(InputTest, ThePrimaryPointerIsTheFirstFingerDown) {
    in.PointerDown(1, {10, 10});
    Frame();
    in.PointerDown(2, {500, 500});
    Frame();
    EXPECT_EQ(Input::primaryPointerId(), 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)); // a second finger is no new click
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    in.PointerUp(1, {10, 10});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Finger 2 is still down but does not take over as primary.
    EXPECT_EQ(Input::primaryPointerId(), -1);
    in.PointerMove(2, {520, 500});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 10)); // the other finger does not move the mouse
    // Stray events: a release without a press, a cancel, a hovering mouse.
    in.PointerUp(9, {0, 0});
    in.PointerCancel(2);
    in.PointerMove(0, {300, 300});
    Frame();
    // Finger 2 has moved from index 1 to index 0 since finger 1 left the list; the stray release
    // of 9 must not take that place.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 300));
}

TEST_F(InputTest, KeysRepeatAndTypedTextKeepsItsOrder) {
    in.KeyDown(KeyCode::Backspace);
    in.TextInput("猫");
    Frame();
    // The key's own character and the typed text share one string, in the order they were fed.
    EXPECT_EQ(Input::inputString(), "\b猫");
    in.KeyDown(KeyCode::Backspace); // held down: a repeat types again, no new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_EQ(Input::inputString(), "\b");
    in.TextInput("a\x01\r\nb\x7f");
    Frame();
    // Of the six bytes, \x01 and \x7f are dropped and \r\n becomes a single newline.
    EXPECT_EQ(Input::inputString(), "a\nb"); // control bytes never act as editing keys
    in.KeyDown(KeyCode::Return);
    in.ReleaseAll(); // the window lost focus
    Frame();
    // Return went down in the same frame as the ReleaseAll, so its press is still reported first
    // and its release comes a frame later.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Backspace));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_FALSE(Input::anyKey());
    in.KeyDown(KeyCode::None);
    // A value past KeyCode::Count has to be ignored just as None is.
    in.KeyDown(static_cast<KeyCode>(9999));
    Frame();
    EXPECT_FALSE(Input::anyKeyDown());
}

// The count of held keys is what a scan of every key finds, through presses,
// repeats, releases, a release of a key never pressed, and the window losing focus.
TEST_F(InputTest, HeldKeyCountIsWhatEveryKeyReports) {
    // Asks GetKey about each key in turn, which gives a count to hold against heldKeyCount.
    auto scanned = [] {
        int held = 0;
        for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
            held += Input::GetKey(static_cast<KeyCode>(k)) ? 1 : 0;
        return held;
    };
    struct Step {
        const char* what;
        std::function<void()> feed;
    };
    // Held keys carry over from step to step. Once settled, the counts are 0, 1 for D, 2 with W, 2
    // again after A, 2 after the stray S, 1 after D is up, 0 after the focus loss and 1 for
    // UpArrow.
    const Step steps[] = {
        {"nothing", [] {}},
        {"D down", [&] { in.KeyDown(KeyCode::D); }},
        {"W down, D again",
         [&] {
             in.KeyDown(KeyCode::W);
             in.KeyDown(KeyCode::D);
         }},
        {"A pressed and released at once",
         [&] {
             in.KeyDown(KeyCode::A);
             in.KeyUp(KeyCode::A);
         }},
        {"S released, never pressed", [&] { in.KeyUp(KeyCode::S); }},
        {"D up", [&] { in.KeyUp(KeyCode::D); }},
        {"focus lost",
         [&] {
             in.KeyDown(KeyCode::LeftArrow);
             in.ReleaseAll();
         }},
        {"up again", [&] { in.KeyDown(KeyCode::UpArrow); }},
    };
    for (const Step& s : steps) {
        s.feed();
        // Comparing on every frame also covers passing states: A is held in frame 0 only, which
        // makes the count 3 before it falls back to 2.
        for (int frame = 0; frame < 3; ++frame) { // spread presses settle over frames
            Frame();
            EXPECT_EQ(in.heldKeyCount(), scanned()) << s.what << " frame " << frame;
        }
    }
}

TEST(KeyCodeTest, NamesAsScriptsWriteThem) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Case does not matter, a digit may stand alone and arrows may drop their suffix. Unknown
    // names give None, and so does "Dd", since a matching first letter is not enough.
    const Case cases[] = {
        {"D", KeyCode::D},
        {"d", KeyCode::D},
        {"7", KeyCode::Alpha7},
        {"Alpha0", KeyCode::Alpha0},
        {"Space", KeyCode::Space},
        {"enter", KeyCode::Return},
        {"Esc", KeyCode::Escape},
        {"Left", KeyCode::LeftArrow},
        {"UpArrow", KeyCode::UpArrow},
        {"F11", KeyCode::F11},
        {"F13", KeyCode::None},
        {"Backspace", KeyCode::Backspace},
        {"", KeyCode::None},
        {"Dd", KeyCode::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    // Whatever spelling KeyCodeName picks, the lookup has to accept it and lead back to the same
    // key.
    for (KeyCode k : {KeyCode::D, KeyCode::Alpha3, KeyCode::F11, KeyCode::Escape, KeyCode::DownArrow})
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k);
}
