#include "tests/ui/UITestSupport.h"

class LayoutTest : public UITest {
protected:
    // Distance of a child's top edge below its parent's top edge, and of its left edge from the left.
    static float Top(RectTransform* child) {
        // World y grows upwards, so the top edge is yMax and a lower child gives a larger result.
        // The parent must be a RectTransform, as the cast does not check it.
        auto* parent = static_cast<RectTransform*>(child->parent());
        return parent->worldRect().yMax() - child->worldRect().yMax();
    }
    static float Left(RectTransform* child) {
        auto* parent = static_cast<RectTransform*>(child->parent());
        return child->worldRect().xMin() - parent->worldRect().xMin();
    }
    // Sets no size of its own, so what a test measures comes from the text and the group.
    RectTransform* Line(RectTransform* parent, const std::string& name, const std::string& text) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent);
        go->transform()->SetLocalScale({1, 1, 1});
        auto* label = go->AddComponent<Text>();
        label->fontSize = 25;
        label->color = Color(0, 0, 0, 1);
        label->text = text;
        return RectTransformOf(go);
    }
};

TEST_F(LayoutTest, VerticalGroupStacksLinesFromTheTopAndClosesGaps) {
    RectTransform* goals = MakeRect("goalText", nullptr, {0, 0}, {400, 300});
    auto* group = goals->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding = {5, 5, 5, 5}; // the defaults: lines as tall as their text, as wide as the panel
    RectTransform* g0 = Line(goals, "Goal0", "引导猫到达指定位置");
    // 21 characters need 525, more than the inner 390, so they take two lines and the height is
    // 60.
    RectTransform* g1 = Line(goals, "Goal1", "让猫持续注视激光点五秒钟以上，不要让它分心"); // wraps at 390
    RectTransform* g2 = Line(goals, "Goal2", "完成");
    // Runs the layout at once, without waiting for a frame, so the sizes can be read directly
    // below.
    EventSystem::Get().UpdateLayout();
    EXPECT_FLOAT_EQ(Top(g0), 5);
    EXPECT_FLOAT_EQ(g0->size().y, 30);
    EXPECT_FLOAT_EQ(g0->size().x, 390);
    EXPECT_FLOAT_EQ(Left(g0), 5);
    EXPECT_FLOAT_EQ(Top(g1), 5 + 30 + 10);
    EXPECT_FLOAT_EQ(g1->size().y, 60);
    EXPECT_FLOAT_EQ(Top(g2), 5 + 30 + 10 + 60 + 10);
    g1->gameObject()->SetActive(false);
    engine.Frame(kDt); // the next layout pass closes the gap
    // The hidden line takes its spacing along: one gap of 10 remains, not two.
    EXPECT_FLOAT_EQ(Top(g2), 5 + 30 + 10);
    // Axis 1 is the vertical one. The sum holds both paddings, two lines and the gap between them.
    EXPECT_FLOAT_EQ(group->PreferredSize(1), 5 + 30 + 10 + 30 + 5);
}

TEST_F(LayoutTest, HorizontalGroupLinesUpTagLabels) {
    RectTransform* tags = MakeRect("tagBox", nullptr, {0, 0}, {800, 60});
    auto* row = tags->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 12; // the defaults: labels as wide as their text, as tall as the row
    RectTransform* a = Line(tags, "Tags(Clone)", "有计时");
    RectTransform* b = Line(tags, "Tags(Clone)", "解谜");
    EventSystem::Get().UpdateLayout();
    EXPECT_FLOAT_EQ(Left(a), 0);
    // Three characters of 25 each; the second label starts after them and the spacing.
    EXPECT_FLOAT_EQ(a->size().x, 75);
    EXPECT_FLOAT_EQ(Left(b), 75 + 12);
    EXPECT_FLOAT_EQ(b->size().y, 60); // the row's height
}

TEST_F(LayoutTest, GridPlacesLevelButtonsRowByRowAndFollowsItsCellSize) {
    RectTransform* content = MakeRect("content", nullptr, {0, 0}, {1000, 800});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 200};
    grid->spacing = {40, 40};
    std::vector<RectTransform*> buttons;
    // The buttons start at 10 x 10, so the 300 x 200 measured below can only come from the grid.
    for (int i = 0; i < 7; ++i)
        buttons.push_back(MakePanel("Level" + std::to_string(i), content, {0, 0}, {10, 10}));
    EventSystem::Get().UpdateLayout();
    int columns = 0, rows = 0;
    grid->GetGridSize(columns, rows);
    // The added 40 makes up for the last column, which needs no gap after it. Seven buttons in
    // three columns need three rows.
    EXPECT_EQ(columns, 3); // (1000 + 40) / 340
    EXPECT_EQ(rows, 3);
    // Index 4 is row 1, column 1, one cell and one gap from each edge. Index 6 is row 2, column 0.
    EXPECT_FLOAT_EQ(Left(buttons[4]), 340);
    EXPECT_FLOAT_EQ(Top(buttons[4]), 240);
    EXPECT_EQ(buttons[4]->size(), Vector2(300, 200));
    EXPECT_FLOAT_EQ(Left(buttons[6]), 0);
    EXPECT_FLOAT_EQ(Top(buttons[6]), 480);

    // Scaled cells (the level grid's screen adaptation) and a fixed column count.
    grid->cellSize = grid->cellSize * 0.5f;
    grid->spacing = grid->spacing * 0.5f;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    EventSystem::Get().UpdateLayout();
    EXPECT_EQ(buttons[3]->size(), Vector2(150, 100));
    // Two columns of 150 and a gap of 20 make 320, and the rest of the width is shared by both
    // sides.
    EXPECT_FLOAT_EQ(Left(buttons[0]), (1000 - 320) / 2.0f);
    EXPECT_FLOAT_EQ(Left(buttons[3]), (1000 - 320) / 2.0f + 170);
    EXPECT_FLOAT_EQ(Top(buttons[3]), 120);
    // Seven buttons in two columns need four rows, with three gaps between them.
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 4 * 100 + 3 * 20);
}

TEST_F(LayoutTest, ScrollViewDragsItsContentWithinBoundsAndStillLetsButtonsClick) {
    RectTransform* view = MakePanel("Scroll View", nullptr, {0, 0}, {500, 500});
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", view, {0, 0}, {0, 0});
    // Hung from the view's top edge with the pivot at its own top, so that anchoredPosition.y is
    // the distance scrolled down, starting at 0.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* stack = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Lets the items keep their own height of 150, which makes the content 1500 high.
    stack->childControlHeight = false;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    int clicks[10] = {};
    std::vector<RectTransform*> items;
    for (int i = 0; i < 10; ++i) {
        RectTransform* item = MakePanel("item" + std::to_string(i), content, {0, 0}, {100, 150});
        // The index is copied, because the loop variable is gone when the listener runs; the
        // counters are shared by reference.
        item->gameObject()->AddComponent<Button>()->onClick.AddListener([&clicks, i] { ++clicks[i]; });
        items.push_back(item);
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the content stays where the drag ends, so its position can be compared
    // exactly.
    scroll->inertia = false;
    EventSystem::Get().UpdateLayout();
    EXPECT_FLOAT_EQ(content->size().y, 1500);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f); // showing the top

    const Vector2 centre = CentreOf(view);
    Tap(centre);
    EXPECT_EQ(clicks[1], 1);                // 250 below the top: the second item
    Drag(centre, centre + Vector2(0, 300)); // a drag that starts on an item scrolls it
    // The press began on this item, but the drag took it over, so the count has not risen.
    EXPECT_EQ(clicks[1], 1);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
    Drag(centre, centre + Vector2(0, 2000));
    // The content can move by its height less the view's, 1500 - 500, however far the finger goes.
    EXPECT_NEAR(content->anchoredPosition().y, 1000, 1e-3f); // clamped at the bottom end
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
    // Items scrolled out of the viewport are cut away: no tap reaches them.
    Tap(centre + Vector2(0, 400));
    for (int c : clicks)
        EXPECT_LE(c, 1);
    Tap(centre);
    // The centre is now 1000 + 250 below the content's top, and 1250 / 150 is 8.3, which is the
    // item with index 8.
    EXPECT_EQ(clicks[8], 1);
}

TEST_F(LayoutTest, ElasticScrollSpringsBackAfterTheFingerLetsGo) {
    RectTransform* view = MakePanel("view", nullptr, {0, 0}, {500, 500});
    RectTransform* content = MakeRect("content", view, {0, 0}, {500, 1000});
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    // Movement type and inertia keep their defaults, unlike in the clamped test above, so the
    // content may be pulled past its end.
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    const Vector2 centre = CentreOf(view);
    Drag(centre, centre + Vector2(0, -300)); // pulls the top down past its end
    EXPECT_LT(content->anchoredPosition().y, 0);
    EXPECT_GT(content->anchoredPosition().y, -300); // rubber band: less than the finger
    // The return is an animation, so it needs frames to run; right after the release the content
    // is still displaced.
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.05f);
}
