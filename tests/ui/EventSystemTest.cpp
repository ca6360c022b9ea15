/*
 * Plays simulated fingers and mouse moves against small screens and checks which elements react
 * and in what order. Recording components append "name:Event" strings to one shared log, and a
 * test takes the log after a step, so that an expected list covers just the events since the last
 * take. Other tests count clicks through listeners or read the state of a button, a joystick or
 * the event system. Pointer positions are an element's centre plus an offset chosen against its
 * size.
 */
#include "tests/ui/UITestSupport.h"
#include <string>
#include <vector>

namespace {
// Kept outside the components, so entries can still be read after a recorder's object is
// destroyed.
std::vector<std::string> gEvents;

// Writes "name:Event" for every pointer event it receives.
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IInitializePotentialDragHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    // Makes the object destroy itself in the middle of its own press, while the event system is
    // still handling that pointer.
    bool destroyOnDown = false;
    // Running sum of the deltas given to OnDrag, to compare with the distance the pointer
    // travelled.
    Vector2 dragged;
    void OnPointerDown(PointerEventData&) override {
        Log("Down");
        if (destroyOnDown) Destroy(gameObject());
    }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData&) override { Log("Click"); }
    void OnPointerEnter(PointerEventData&) override { Log("Enter"); }
    void OnPointerExit(PointerEventData&) override { Log("Exit"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Log("InitDrag"); }
    void OnBeginDrag(PointerEventData&) override { Log("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Log("Drag");
        dragged += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Log("EndDrag"); }

private:
    void Log(const char* what) { gEvents.push_back(name() + ":" + what); }
};

// Only down and up: a press target that is no drag handler.
class PressOnly : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData&) override { gEvents.push_back(name() + ":Down"); }
    void OnPointerUp(PointerEventData&) override { gEvents.push_back(name() + ":Up"); }
};

// Swapping with an empty vector hands over the log and clears it in one step; without the
// clearing, later expectations would see old events again.
std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(gEvents);
    return out;
}
using Events = std::vector<std::string>;
} // namespace

class EventSystemTest : public UITest {
protected:
    // The log outlives a test: the drag test that ends with a plain tap, for example, leaves that
    // tap's events untaken.
    void SetUp() override { gEvents.clear(); }
    // The listener keeps the pointer it is given, so the counter must live as long as the button
    // can be clicked.
    Button* MakeButton(const std::string& name, Vector2 at, int* clicks) {
        RectTransform* rt = MakePanel(name, nullptr, at, {200, 100});
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(EventSystemTest, AButtonUnderAnotherElementDoesNotReceiveTheClick) {
    int clicks = 0;
    Button* button = MakeButton("back", {0, 0}, &clicks);
    RectTransform* cover = MakePanel("cover", nullptr, {50, 0}, {200, 100}); // later sibling: drawn on top
    // The button spans -100 to 100 around its centre and the cover -50 to 150, so +60 lies on both
    // and -80 on the button alone.
    const Vector2 shared = CentreOf(RectTransformOf(button->gameObject())) + Vector2(60, 0);
    const Vector2 uncovered = CentreOf(RectTransformOf(button->gameObject())) - Vector2(80, 0);

    Tap(shared);
    // The cover has no click listener, yet it stops the tap: the topmost hit decides, and the
    // search does not go on to what lies beneath.
    EXPECT_EQ(clicks, 0);
    Tap(uncovered);
    EXPECT_EQ(clicks, 1);

    // Looked through: no raycast target, or a group that does not block.
    cover->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Tap(shared);
    EXPECT_EQ(clicks, 2);
    // Made a raycast target again, so that the group alone explains why the next tap gets through.
    cover->gameObject()->GetComponent<Image>()->raycastTarget = true;
    cover->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(shared);
    EXPECT_EQ(clicks, 3);
    // Moving the button to the last place puts it on top again.
    cover->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    // Both elements block again here, so the sibling order is what decides this tap.
    RectTransformOf(button->gameObject())->SetAsLastSibling();
    Tap(shared);
    EXPECT_EQ(clicks, 4);
}

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOverTheSameInteractableButton) {
    int clicks = 0;
    Button* button = MakeButton("ok", {0, 0}, &clicks);
    const Vector2 on = CentreOf(RectTransformOf(button->gameObject()));
    const Vector2 off = on + Vector2(500, 0);
    Down(on);
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    // The offset of 500 is well outside the 200 wide button. Press on and release off, then the
    // reverse, must give no click, and the button must not stay Pressed.
    Up(off);
    Down(off);
    Up(on);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);
    button->SetInteractable(false);
    Tap(on);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Tap(on);
    EXPECT_EQ(clicks, 1);
    // The button's own count agrees with the listener: the tap made while it was not interactable
    // is in neither.
    EXPECT_EQ(button->clickCount(), 1);
    // Paused games still take taps (the results panel runs at time scale 0).
    Time::timeScale = 0;
    Tap(on);
    // The time scale is global, so it goes back to 1 before another test can run with stopped
    // time.
    Time::timeScale = 1;
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, DragEventsOnANestedElementReachTheNearestHandlerAbove) {
    RectTransform* panel = MakePanel("panel", nullptr, {0, 0}, {600, 400});
    auto* recorder = panel->gameObject()->AddComponent<PointerRecorder>();
    RectTransform* icon = MakePanel("icon", panel, {0, 0}, {100, 100}); // the hit, without handlers
    // Not a raycast target, so the label in the middle of the icon does not become the hit itself.
    MakeRect("label", icon, {0, 0}, {50, 20})->gameObject()->AddComponent<Text>()->raycastTarget = false;
    const Vector2 start = CentreOf(icon);

    Down(start);
    EXPECT_EQ(Take(), (Events{"panel:Enter", "panel:Down", "panel:InitDrag"}));
    MoveTo(start + Vector2(4, 0)); // inside the drag threshold
    EXPECT_EQ(Take(), Events{});
    // Crossing the threshold gives BeginDrag and the first Drag in the same move.
    MoveTo(start + Vector2(30, 0));
    EXPECT_EQ(Take(), (Events{"panel:BeginDrag", "panel:Drag"}));
    MoveTo(start + Vector2(60, 10));
    EXPECT_EQ(Take(), (Events{"panel:Drag"}));
    // Released where the last move ended, so no further Drag comes first. Exit follows although
    // the point is still on the panel: it comes from the finger being lifted.
    Up(start + Vector2(60, 10));
    // The drag handler is also the press handler here, so released over it, it is also a click.
    EXPECT_EQ(Take(), (Events{"panel:Up", "panel:Click", "panel:EndDrag", "panel:Exit"}));
    // The first Drag carries 26, the step from 4 to 30, and the second (30, 10), together (56,
    // 10).
    EXPECT_EQ(recorder->dragged, Vector2(56, 10)); // the moves after the first 4 pixels
}

TEST_F(EventSystemTest, ADragOfAnotherObjectTakesThePressAwayFromTheButton) {
    RectTransform* list = MakePanel("list", nullptr, {0, 0}, {600, 400});
    list->gameObject()->AddComponent<PointerRecorder>();
    RectTransform* item = MakePanel("item", list, {0, 0}, {200, 100});
    item->gameObject()->AddComponent<PressOnly>();
    int clicks = 0;
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    const Vector2 at = CentreOf(item);

    Down(at);
    // Each event finds its own handler: the item takes the press, while the list above it is the
    // nearest one that records enter and drag events.
    EXPECT_EQ(Take(), (Events{"list:Enter", "item:Down", "list:InitDrag"}));
    MoveTo(at + Vector2(0, 50));
    // The drag handler is not the object that was pressed, so the press is ended with an Up once
    // the drag begins and before the first Drag.
    EXPECT_EQ(Take(), (Events{"list:BeginDrag", "item:Up", "list:Drag"}));
    Up(at); // the last stretch of the finger is still a drag
    // No second item:Up and no click, although the finger is lifted over the item: its press has
    // already ended.
    EXPECT_EQ(Take(), (Events{"list:Drag", "list:EndDrag", "list:Exit"}));
    EXPECT_EQ(clicks, 0);
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TwoFingersWorkTwoControlsAtOnce) {
    int clicks = 0;
    Button* button = MakeButton("openDot", {600, 0}, &clicks);
    RectTransform* stickRect = MakePanel("joystick", nullptr, {-600, 0}, {400, 400});
    auto* stick = stickRect->gameObject()->AddComponent<Joystick>();
    const Vector2 centre = CentreOf(stickRect);

    // The stick is 400 wide, so its radius is 200 and an offset of 100 reads 0.5. The last
    // argument tells the fingers apart.
    Down(centre + Vector2(100, 0), 3);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    Tap(CentreOf(RectTransformOf(button->gameObject())), 7);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    // A second finger on the held stick changes nothing.
    Down(centre + Vector2(0, -200), 8);
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
    Up(centre, 8);
    MoveTo(centre + Vector2(0, 150), 3);
    EXPECT_NEAR(stick->Vertical(), 0.75f, 1e-4f);
    Up(centre + Vector2(0, 150), 3);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

TEST_F(EventSystemTest, HoverEntersAndExitsOnlyWhatChanged) {
    RectTransform* panel = MakePanel("panel", nullptr, {0, 0}, {600, 400});
    panel->gameObject()->AddComponent<PointerRecorder>();
    RectTransform* a = MakePanel("a", panel, {-150, 0}, {200, 200});
    a->gameObject()->AddComponent<PointerRecorder>();
    RectTransform* b = MakePanel("b", panel, {150, 0}, {200, 200});
    b->gameObject()->AddComponent<PointerRecorder>();

    // Element a spans -250 to -50 and b 50 to 250, both inside the panel's -300 to 300. The move
    // from a to b therefore ends within the panel, which gets no event for it.
    MoveTo(CentreOf(a)); // a hovering mouse
    EXPECT_EQ(Take(), (Events{"a:Enter", "panel:Enter"}));
    MoveTo(CentreOf(b));
    EXPECT_EQ(Take(), (Events{"a:Exit", "b:Enter"}));
    MoveTo(CentreOf(b) + Vector2(2000, 0));
    EXPECT_EQ(Take(), (Events{"b:Exit", "panel:Exit"}));
}

TEST_F(EventSystemTest, IsPointerOverUITellsWorldTapsFromUITaps) {
    RectTransform* panel = MakePanel("panel", nullptr, {0, 0}, {400, 400});
    EventSystem& events = EventSystem::Get();
    Down(CentreOf(panel));
    EXPECT_TRUE(events.IsPointerOverUI(0));
    EXPECT_TRUE(events.IsPointerOverUI());
    Up(CentreOf(panel));
    EXPECT_TRUE(events.IsPointerOverUI()); // where the primary pointer was released
    // 800 to the right is outside the 400 wide panel, so this press lands on no UI.
    Down(CentreOf(panel) + Vector2(800, 0));
    EXPECT_FALSE(events.IsPointerOverUI(0));
    EXPECT_FALSE(events.IsPointerOverUI(5)); // an unknown pointer
    Up(CentreOf(panel) + Vector2(800, 0));
    // An inactive panel no longer counts, even at its former centre.
    panel->gameObject()->SetActive(false);
    EXPECT_FALSE(events.IsScreenPointOverUI(CentreOf(panel)));
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectEndsThePressQuietly) {
    RectTransform* rt = MakePanel("once", nullptr, {0, 0}, {200, 200});
    rt->gameObject()->AddComponent<PointerRecorder>()->destroyOnDown = true;
    const Vector2 at = CentreOf(rt);
    Down(at);
    MoveTo(at + Vector2(40, 0));
    Up(at + Vector2(40, 0));
    // InitDrag still arrives after Down, so the object goes on receiving events until the press
    // has been handled. The later move of 40, longer than the 30 that starts a drag in the nested
    // element test, and the release add nothing.
    EXPECT_EQ(Take(), (Events{"once:Enter", "once:Down", "once:InitDrag"}));
}
