/*
 * Drives sliders, toggles, dropdowns and input fields with simulated taps, drags and keys, and
 * checks both their state and what their listeners were told. The helpers build a control from
 * panels and labels by hand and wire up its parts; the tests then act on screen points worked out
 * from the laid-out rectangles. Most tests collect notifications in a list, so a missing, repeated
 * or unwanted one shows up as a difference. The steps within a test build on each other: a value
 * left by one is the starting point of the next.
 */
#include "engine/io/Clipboard.h"
#include "tests/ui/UITestSupport.h"
#include <vector>

class ControlsTest : public UITest {
protected:
    // A horizontal slider 1000 wide: track, fill area and a 40-wide handle.
    Slider* MakeSlider() {
        RectTransform* root = MakePanel("xSlider", nullptr, {0, 0}, {1000, 60});
        RectTransform* fillArea = MakeRect("Fill Area", root, {0, 0}, {0, 0});
        fillArea->Stretch();
        RectTransform* fill = MakePanel("Fill", fillArea, {0, 0}, {0, 0});
        RectTransform* handleArea = MakeRect("Handle Slide Area", root, {0, 0}, {0, 0});
        // The handle's area covers the full track, so the 1000 units of width stand for the whole
        // range; the drag distances in the tests count on it.
        handleArea->Stretch();
        RectTransform* handle = MakePanel("Handle", handleArea, {0, 0}, {40, 80});
        auto* slider = root->gameObject()->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->SetValue(0);
        return slider;
    }
    // The point at share t of the track, 0 at its left end and 1 at its right, halfway up.
    Vector2 TrackPoint(Slider* s, float t) {
        Rect r = RectTransformOf(s->gameObject())->worldRect();
        return {r.xMin() + r.width * t, r.center().y};
    }
    InputField* MakeField(const std::string& name, Vector2 at) {
        RectTransform* rt = MakePanel(name, nullptr, at, {600, 80});
        RectTransform* label = MakeRect("Text", rt, {0, 0}, {580, 70});
        auto* text = label->gameObject()->AddComponent<Text>();
        // The label covers nearly the whole field; taken out of hit testing, it leaves taps to the
        // panel that carries the field.
        text->raycastTarget = false;
        auto* field = rt->gameObject()->AddComponent<InputField>();
        field->textComponent = text;
        return field;
    }
};

TEST_F(ControlsTest, SliderKeepsItsValueInRangeAndReportsEveryChange) {
    Slider* slider = MakeSlider();
    std::vector<float> told;
    slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });
    // The value 0 lies inside the range before and after both calls, so narrowing or widening it
    // tells the listener nothing.
    slider->SetMinValue(-5);
    slider->SetMaxValue(5);
    struct Case {
        float set, value;
    };
    // Selecting an object at x = 7 shows the limit 5; NaN is the lower end.
    for (Case c : {Case{2.5f, 2.5f}, Case{7, 5}, Case{-9, -5}, Case{NAN, -5}, Case{0, 0}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.value) << c.set;
    }
    EXPECT_EQ(told, (std::vector<float>{2.5f, 5, -5, 0})); // the repeated -5 is no change
    // 0 in the range -5 to 5 is (0 + 5) / 10 = 0.5, and both the handle and the fill's right edge
    // sit at that share.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_EQ(slider->handleRect->anchorMin().x, 0.5f);
    EXPECT_EQ(slider->fillRect->anchorMax().x, 0.5f);

    told.clear();
    slider->SetValue(4.6f);
    // Switching to whole numbers rounds the present value at once, 4.6 to 5, and reports it as a
    // change.
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->value(), 5);
    slider->SetMaxValue(3); // a smaller range pulls the value in
    EXPECT_EQ(slider->value(), 3);
    // -2 is missing from the expected list below: this setter changes the value silently.
    slider->SetValueWithoutNotify(-2);
    EXPECT_EQ(told, (std::vector<float>{4.6f, 5, 3}));

    // A listener that corrects the value (the movement slider lifts 0 to 0.1).
    Slider* speed = MakeSlider();
    speed->SetValue(0.5f);
    // The listener calls SetValue from within the notification. The nested one carries 0.1, so the
    // test for 0 ends the recursion, and the outer call must not put its 0 back afterwards.
    speed->onValueChanged.AddListener([speed](float v) {
        if (v == 0) speed->SetValue(0.1f);
    });
    speed->SetValue(0);
    EXPECT_FLOAT_EQ(speed->value(), 0.1f);
}

TEST_F(ControlsTest, SliderFollowsAFingerOnItsTrackAndItsHandle) {
    Slider* slider = MakeSlider();
    slider->SetMinValue(0);
    slider->SetMaxValue(360);
    std::vector<float> told;
    slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });
    // A quarter of the track is a quarter of 360, which is 90.
    Tap(TrackPoint(slider, 0.25f)); // a tap on the track jumps there
    EXPECT_NEAR(slider->value(), 90, 0.01f);

    // Grabbing the handle 10 pixels right of its centre does not make it jump.
    Vector2 grab = RectTransformOf(slider->handleRect->gameObject())->worldCenter() + Vector2(10, 0);
    Down(grab);
    EXPECT_NEAR(slider->value(), 90, 0.01f);
    // 250 of 1000 units are another 90, so 90 + 90 = 180; the 10 units between finger and handle
    // centre stay as they were.
    MoveTo(grab + Vector2(250, 0));
    EXPECT_NEAR(slider->value(), 180, 0.01f);
    MoveTo(grab + Vector2(5000, 0)); // beyond the end
    EXPECT_EQ(slider->value(), 360);
    Up(grab + Vector2(5000, 0));
    EXPECT_EQ(told.back(), 360);
    slider->SetInteractable(false);
    // Would give 180 if the slider still listened; switched off, it keeps 360.
    Tap(TrackPoint(slider, 0.5f));
    EXPECT_EQ(slider->value(), 360);
}

TEST_F(ControlsTest, ToggleFlipsOnTapAndShowsItsCheckmark) {
    RectTransform* rt = MakePanel("toggle", nullptr, {0, 0}, {80, 80});
    RectTransform* mark = MakePanel("Checkmark", rt, {0, 0}, {60, 60});
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->graphic = mark->gameObject()->GetComponent<Image>();
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&](bool v) { told.push_back(v); });
    Tap(CentreOf(rt));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->enabled());
    Tap(CentreOf(rt)); // the checkmark itself is hit; the tap bubbles up to the toggle
    // The second tap has already turned it off, so this call is no change and adds nothing to the
    // list; the next one does.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

TEST_F(ControlsTest, DropdownOpensOnTapAndChoosesTheTappedOption) {
    RectTransform* rt = MakePanel("dropdown", nullptr, {0, 200}, {400, 60});
    RectTransform* caption = MakeRect("Label", rt, {0, 0}, {380, 60});
    auto* dropdown = rt->gameObject()->AddComponent<Dropdown>();
    dropdown->captionText = caption->gameObject()->AddComponent<Text>();
    dropdown->captionText->raycastTarget = false;
    dropdown->AddOptions({"无物理", "物理", "高台"});
    // The first option shows in the caption although nothing has been chosen yet.
    EXPECT_EQ(dropdown->captionText->text, "无物理");
    std::vector<int> told;
    dropdown->onValueChanged.AddListener([&](int v) { told.push_back(v); });

    Tap(CentreOf(rt));
    ASSERT_TRUE(dropdown->isShowing());
    RectTransform* list = RectTransformOf(dropdown->list());
    // Later siblings are drawn over earlier ones, so the last place among the canvas's children
    // puts the list on top.
    EXPECT_EQ(list->GetSiblingIndex(), canvas->transform()->childCount() - 1); // above everything
    Rect box = rt->worldRect(), drawn = list->worldRect();
    EXPECT_NEAR(drawn.yMax(), box.yMin(), 1e-3f); // opens below the caption
    EXPECT_NEAR(drawn.height, 3 * dropdown->itemHeight, 1e-3f);

    // y grows upwards, so rows count down from yMax: 2.5 row heights below it is the middle of the
    // third row, whose index is 2.
    Tap({drawn.center().x, drawn.yMax() - dropdown->itemHeight * 2.5f}); // the third row
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text, "高台");
    EXPECT_FALSE(dropdown->isShowing());

    Tap(CentreOf(rt));
    Tap(CentreOf(rt) + Vector2(900, 0)); // beside the list: closes, changes nothing
    EXPECT_FALSE(dropdown->isShowing());
    // Only the real choice was told; opening the list and closing it without a choice stay silent.
    EXPECT_EQ(told, (std::vector<int>{2}));

    // Values stay within the options; with none there is nothing to choose.
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValue(0);
    dropdown->SetValue(-3);
    EXPECT_EQ(told, (std::vector<int>{2, 0}));
    dropdown->ClearOptions();
    dropdown->SetValue(1);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText->text, "");
}

TEST_F(ControlsTest, InputFieldTakesTypedChineseBackspaceAndPaste) {
    InputField* field = MakeField("levelName", {0, 0});
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    // Typed before any tap: without focus the keys must not reach the field.
    Type("ignored while not focused");
    EXPECT_EQ(field->text(), "");

    Tap(CentreOf(RectTransformOf(field->gameObject())));
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(InputField::Focused(), field);
    Type("猫的房间");
    Key(KeyCode::Backspace); // one character, not one byte
    EXPECT_EQ(field->text(), "猫的房");
    EXPECT_EQ(field->textComponent->text, "猫的房");
    // Moves the caret from 3 to 2, so the A lands between the second and third characters.
    Key(KeyCode::LeftArrow);
    Type("A");
    EXPECT_EQ(field->text(), "猫的A房");
    // The caret counts characters: 猫, 的 and A make 3, where bytes would make 3 + 3 + 1 = 7.
    EXPECT_EQ(field->caretPosition(), 3);
    // Puts the caret behind the last character, so the paste is appended and not inserted after
    // the A.
    Key(KeyCode::End);
    Clipboard::SetText("喵\xff!"); // damaged bytes arrive as U+FFFD
    // Held down while V is pressed, which makes it a paste and not a typed letter.
    Input::Instance().KeyDown(KeyCode::LeftControl);
    Key(KeyCode::V);
    Input::Instance().KeyUp(KeyCode::LeftControl);
    EXPECT_EQ(field->text(), "猫的A房喵\xEF\xBF\xBD!");

    Key(KeyCode::Return); // ends a single-line edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{field->text()}));
    Type("late");
    EXPECT_EQ(field->text(), "猫的A房喵\xEF\xBF\xBD!");
}

TEST_F(ControlsTest, InputFieldLimitAndFocusMoves) {
    InputField* first = MakeField("a", {0, 200});
    InputField* second = MakeField("b", {0, -200});
    first->characterLimit = 4;
    Tap(CentreOf(RectTransformOf(first->gameObject())));
    Type("一二三四五六");
    EXPECT_EQ(first->text(), "一二三四");
    // The line break is dropped before the limit cuts: "abcdef" becomes "abcd". Cutting to four
    // first would leave "ab", the break and "c", and so only "abc".
    first->SetText("ab\ncdef");
    EXPECT_EQ(first->text(), "abcd");
    // Typing then tapping another field: the text belongs to the first.
    Input::Instance().KeyDown(KeyCode::Backspace);
    // The key and the touch are queued before the same frame. The backspace came first, so it must
    // still shorten the first field to "abc" before the touch moves the focus.
    Input::Instance().KeyUp(KeyCode::Backspace);
    Input::Instance().PointerDown(0, CentreOf(RectTransformOf(second->gameObject())));
    engine.Frame(kDt);
    engine.Frame(kDt);
    Input::Instance().PointerUp(0, CentreOf(RectTransformOf(second->gameObject())));
    engine.Frame(kDt);
    EXPECT_EQ(first->text(), "abc");
    EXPECT_FALSE(first->isFocused());
    EXPECT_TRUE(second->isFocused());
    // A tap on nothing ends the edit.
    Tap(CentreOf(RectTransformOf(second->gameObject())) + Vector2(1000, 0));
    EXPECT_EQ(InputField::Focused(), nullptr);
}
