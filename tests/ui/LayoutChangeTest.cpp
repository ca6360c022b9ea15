// A settled screen is not laid out again, so every change a layout reads must
// be noticed: after any one of them, the next frame shows what a fresh layout
// of the changed screen shows.
#include "tests/ui/UITestSupport.h"
#include <functional>

namespace {
// A goal panel sized to its lines, with a row of tags in it, and a grid beside it.
struct PanelAndGrid {
    // The pointers are handles for the changes to reach into the screen; the scene's objects own
    // what they point to.
    RectTransform* panel = nullptr;
    VerticalLayoutGroup* lines = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Text* line[3] = {};
    // Sits on the object of line[1] and sets its minimum height.
    LayoutElement* tall = nullptr;
    RectTransform* row = nullptr;
    Text* tag[2] = {};
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> all; // every element, in building order
};

// Applied once to a settled screen and once to a new one, so it has to work through its argument
// alone and leave both in the same state.
struct Change {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(PanelAndGrid&)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Change.
// Failure messages then show the name of the change.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

// Creation goes through here so that the element is entered in the list by which two screens are
// later matched.
RectTransform* Element(const std::string& name, Transform* parent, Vector2 size, PanelAndGrid& s) {
    RectTransform* rt = RectTransformOf(GameObject::Create<RectTransform>(name, parent));
    rt->SetSizeDelta(size);
    s.all.push_back(rt);
    return rt;
}

// The size of 100 x 20 is just a start value; the group around the label decides the final one.
Text* Label(const std::string& name, Transform* parent, const std::string& words, PanelAndGrid& s) {
    auto* text = Element(name, parent, {100, 20}, s)->gameObject()->AddComponent<Text>();
    text->fontSize = 25;
    text->text = words;
    return text;
}

// Both screens come from this function. Elements are paired by their index in the list, so the
// order of creation must not depend on anything outside.
PanelAndGrid Build(Transform* root) {
    PanelAndGrid s;
    s.panel = Element("goalPanel", root, {400, 300}, s);
    s.panel->SetAnchoredPosition({-300, 0});
    s.lines = s.panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    s.lines->spacing = 8;
    s.lines->padding = {10, 10, 10, 10};
    s.fitter = s.panel->gameObject()->AddComponent<ContentSizeFitter>();
    // Fits the height only; the width stays at 400 until the FitterMode change fits that too.
    s.fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    s.line[0] = Label("Goal0", s.panel, "引导猫到达指定位置", s);
    s.line[1] = Label("Goal1", s.panel, "让猫持续注视激光点五秒钟以上", s);
    s.tall = s.line[1]->gameObject()->AddComponent<LayoutElement>();
    // The 14 characters need about 350 of the 380 available, one line of 30, so this minimum
    // decides the height.
    s.tall->minHeight = 40;
    s.row = Element("tagBox", s.panel, {380, 40}, s);
    auto* tags = s.row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    tags->spacing = 12;
    s.tag[0] = Label("Tag0", s.row, "有计时", s);
    s.tag[1] = Label("Tag1", s.row, "解谜", s);
    // Created after the tag row, so line[2] is the panel's fourth child, not its third.
    s.line[2] = Label("Goal2", s.panel, "完成", s);
    RectTransform* content = Element("content", root, {500, 400}, s);
    content->SetAnchoredPosition({300, 0});
    s.grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    // With 500 of width, (500 + 20) / 120 gives four columns, so the fifth element starts a second
    // row.
    s.grid->cellSize = {100, 80};
    s.grid->spacing = {20, 20};
    for (int i = 0; i < 5; ++i)
        Element("Level" + std::to_string(i), content, {10, 10}, s);
    return s;
}

class LayoutChangeTest : public UITest, public ::testing::WithParamInterface<Change> {
protected:
    // Two screens side by side on their own halves of the canvas.
    Transform* Half(const std::string& name, float x) {
        // At x = -660 and 660 the halves run from -1260 to -60 and from 60 to 1260. Their equal
        // size gives both screens the same layout input.
        RectTransform* half = MakeRect(name, nullptr, {x, 0}, {1200, 1000});
        return half;
    }
    static void ExpectSameLayout(const PanelAndGrid& shown, const PanelAndGrid& fresh) {
        // Stops here on a mismatch, since the loop indexes both lists with one counter.
        ASSERT_EQ(shown.all.size(), fresh.all.size());
        for (size_t i = 0; i < shown.all.size(); ++i) {
            const RectTransform* a = shown.all[i];
            const RectTransform* b = fresh.all[i];
            // A hidden element keeps whatever place it had; only the shown ones count.
            if (!a->gameObject()->activeInHierarchy()) continue;
            SCOPED_TRACE(a->gameObject()->name);
            // These values are relative to the parent. World positions would differ between the
            // screens, which stand on different halves.
            EXPECT_EQ(a->anchorMin(), b->anchorMin());
            EXPECT_EQ(a->anchorMax(), b->anchorMax());
            EXPECT_EQ(a->anchoredPosition(), b->anchoredPosition());
            EXPECT_EQ(a->sizeDelta(), b->sizeDelta());
        }
    }
};

TEST_P(LayoutChangeTest, IsLaidOutOnTheNextFrameAsAFreshScreenWouldBe) {
    PanelAndGrid shown = Build(Half("shown", -660));
    Frames(3);
    // Settled: frames without a change leave the groups and fitters alone.
    const int64_t passes = EventSystem::Get().layoutPasses();
    Frames(2);
    // A precondition for the rest: if layout ran on every frame anyway, the rise in the count
    // after the change would prove nothing.
    ASSERT_EQ(EventSystem::Get().layoutPasses(), passes);

    GetParam().apply(shown);
    Frames(1);
    EXPECT_GT(EventSystem::Get().layoutPasses(), passes);

    // Built after the count is checked, because a new screen causes layout passes of its own.
    PanelAndGrid fresh = Build(Half("fresh", 660));
    // Applied before the new screen's first frame, so it is laid out with the change already in
    // place and never in its old form.
    GetParam().apply(fresh);
    Frames(3);
    ExpectSameLayout(shown, fresh);
}

// An entry changes one input of the layout, or two where one alone might not show. The new text of
// the first line, for example, has 25 characters, about 625 wide, so it wraps and pushes the lines
// below it down.
const Change kChanges[] = {
    {"TextOfALine",
     [](PanelAndGrid& s) { s.line[0]->text = "引导猫到达指定位置，然后让它坐下来等你，再走到窗台"; }},
    {"FontSize", [](PanelAndGrid& s) { s.line[2]->fontSize = 40; }},
    {"LineSpacing", [](PanelAndGrid& s) { s.line[0]->lineSpacing = 2.0f; }},
    {"Overflow", [](PanelAndGrid& s) { s.line[1]->horizontalOverflow = HorizontalWrapMode::Overflow; }},
    {"TextOfANestedRow", [](PanelAndGrid& s) { s.tag[0]->text = "有计时，也有一点难"; }},
    {"GroupSpacing", [](PanelAndGrid& s) { s.lines->spacing = 30; }},
    {"GroupPadding", [](PanelAndGrid& s) { s.lines->padding.top = 25; }},
    {"GroupAlignmentAndExpansion",
     [](PanelAndGrid& s) {
         // Lines fill the panel's width by default, which leaves alignment nothing to move. With
         // expansion off they can be narrower and stand at the right.
         s.lines->childAlignment = TextAnchor::UpperRight;
         s.lines->childForceExpandWidth = false;
     }},
    {"GroupReversed", [](PanelAndGrid& s) { s.lines->reverseArrangement = true; }},
    {"ElementPreferredHeight", [](PanelAndGrid& s) { s.tall->preferredHeight = 90; }},
    {"ElementAdded",
     [](PanelAndGrid& s) { s.line[2]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 70; }},
    {"LineHidden", [](PanelAndGrid& s) { s.line[1]->gameObject()->SetActive(false); }},
    {"SiblingOrder", [](PanelAndGrid& s) { s.line[2]->transform()->SetAsFirstSibling(); }},
    {"LineAdded",
     [](PanelAndGrid& s) {
         // Not entered in the list of elements, so its effect is seen through the others, such as
         // the panel, whose fitted height grows.
         auto* extra = GameObject::Create<RectTransform>("Goal3", s.panel)->AddComponent<Text>();
         extra->fontSize = 25;
         extra->text = "新的目标";
     }},
    {"AnchorsMovedBySomeoneElse",
     [](PanelAndGrid& s) {
         // The group places this line itself, so a change to its anchors from outside has to
         // trigger a layout as well.
         s.line[0]->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
     }},
    {"ChildMovedAsAPlainTransform",
     [](PanelAndGrid& s) {
         // Goes through the plain Transform and not the RectTransform setters, a second way in
         // which a child can be moved.
         s.line[2]->transform()->SetLocalPosition({5, 7, 0});
     }},
    {"PanelResized",
     [](PanelAndGrid& s) {
         // The inner width falls to 230, so the second line, about 350 wide, has to wrap. The
         // height of 300 does not last, as the fitter computes it.
         s.panel->SetSizeDelta({250, 300});
     }},
    {"FitterMode",
     [](PanelAndGrid& s) { s.fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize; }},
    {"GridCellSize",
     [](PanelAndGrid& s) {
         // (500 + 20) / 80 gives six columns, so all five elements move into one row.
         s.grid->cellSize = {60, 50};
     }},
    {"GridConstraint",
     [](PanelAndGrid& s) {
         s.grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         s.grid->constraintCount = 1;
     }},
    {"GridStartCorner", [](PanelAndGrid& s) { s.grid->startCorner = GridLayoutGroup::Corner::LowerRight; }},
    {"GridResized",
     [](PanelAndGrid& s) {
         // (250 + 20) / 120 gives two columns, so five elements take three rows.
         s.grid->rectTransform()->SetSizeDelta({250, 400});
     }},
};

// The name of the change replaces the default index, so a failing test tells which input went
// unnoticed.
INSTANTIATE_TEST_SUITE_P(AnyInput, LayoutChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });
} // namespace
