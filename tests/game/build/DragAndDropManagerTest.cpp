// The builder's editing rules: placing, selecting, the controls and deleting.
#include "content/build/PaletteFurniture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Build/Draggable.h"
#include "game/Build/LevelTextImport.h"
#include "game/Build/SelectionHandles.h"
#include "game/Build/StickDragHandler.h"
#include "tests/game/build/BuilderFixture.h"

namespace {

// Counts inactive objects too, so a hidden leftover is found, but skips those already marked for
// destruction, which may linger until the frame ends.
int CopiesNamed(const std::string& name) {
    int n = 0;
    for (GameObject* go : AllGameObjects(true))
        if (go->name == name && !go->isDestroying()) ++n;
    return n;
}

// With five icons 110 apart, the middle one sits at 0 and icon i at (i - 2) * 110, so the first is
// at -220 and the last at 220. The icons are 100 wide, which leaves a gap of 10.
TEST_F(BuilderTest, PaletteIconsAreCentredOnTheirRow) {
    GameObject* row = GameObject::Create<RectTransform>("content");
    // A palette of its own, since the fixture's manager has neither a container nor an icon
    // template.
    DragAndDropManager* palette = GameObject::Create("palette")->AddComponent<DragAndDropManager>();
    palette->objectList.assign(5, Cube("Cube", 1));
    palette->imageContainer = row->transform();
    palette->imageTemplate =
        Prefab{"icon", [] {
                   GameObject* icon = GameObject::Create<RectTransform>("icon");
                   dynamic_cast<RectTransform*>(icon->transform())->SetSizeDelta({100, 100});
                   icon->AddComponent<Image>();
                   icon->AddComponent<Draggable>();
                   return icon;
               }};
    Frames(1);
    std::vector<float> xs;
    for (const Ref<GameObject>& icon : palette->icons())
        xs.push_back(dynamic_cast<RectTransform*>(icon->transform())->anchoredPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{-220, -110, 0, 110, 220}));
    EXPECT_EQ(palette->icons()[3]->name, "icon3");
    // The icon carries the palette entry it stands for; this is what a drag from it would place.
    EXPECT_EQ(palette->icons()[3]->GetComponent<Draggable>()->associatedObject().name, "Cube");
}

TEST_F(BuilderTest, DropPlacesACopyWhereThePointerRayLandsWithAFreshRecord) {
    GameObject* first = DropAt(0, {1, 0, 2});
    ASSERT_NE(first, nullptr);
    GameObject* second = DropAt(1, {-3, 0, -1});
    ASSERT_EQ(manager->placedObjects.size(), 2u);
    EXPECT_EQ(manager->placedObjects.back()->SceneObject(), second);
    EXPECT_TRUE(second->activeSelf());
    // The point went to the screen and back through the camera, so a small tolerance is needed.
    EXPECT_NEAR((second->transform()->position() - Vector3(-3, 0, -1)).magnitude(), 0.0f, 0.01f);
    const ObjectProperties& record = *manager->placedObjects.back();
    EXPECT_EQ(record.index(), 1);
    EXPECT_EQ(record.ScaleFactor, 1.0f);
    EXPECT_FALSE(record.isInterested);
    // The record keeps the template's own scale of 2 apart from the player's factor, which starts
    // at 1.
    EXPECT_EQ(record.OriginalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(manager->draggedObject(), nullptr);
    EXPECT_FALSE(manager->isBuild);
}

TEST_F(BuilderTest, DropOverEmptySkyPlacesNothingAndLeavesNoHiddenCopy) {
    camera->transform()->SetEulerAngles({-90, 0, 0}); // looking up
    Frames(1);
    // With the camera turned upwards the pointer's ray meets no floor, so there is no place to put
    // the copy that was being dragged.
    EXPECT_EQ(Drop(0, {1320, 600}), nullptr);
    Frames(1);
    EXPECT_TRUE(manager->placedObjects.empty());
    EXPECT_EQ(CopiesNamed("Cube(Clone)"), 0);
}

TEST_F(BuilderTest, DropSelectsTheNewObjectSoEveryControlWorksOnIt) {
    GameObject* a = DropAt(0, {-2, 0, 0});
    GameObject* b = DropAt(0, {2, 0, 0});
    EXPECT_EQ(manager->selectedObject(), b);
    EXPECT_EQ(manager->selectedObjectProperties()->SceneObject(), b);
    // The highlight is added as a second material, so being back at one material means it was
    // taken off again.
    EXPECT_EQ(a->GetComponent<Renderer>()->materials.size(), 1u) << "the earlier one lost its highlight";
    ASSERT_EQ(b->GetComponent<Renderer>()->materials.size(), 2u);
    EXPECT_EQ(b->GetComponent<Renderer>()->materials[1], highlight);
    // The sliders take over the values of a newly selected object, so moving one continues from
    // where the object stands.
    EXPECT_FLOAT_EQ(manager->xSlider->value(), b->transform()->position().x);
    manager->deleteButton->Press();
    Frames(1);
    EXPECT_FALSE(a->isDestroying());
    ASSERT_EQ(manager->placedObjects.size(), 1u);
    EXPECT_EQ(manager->placedObjects[0]->SceneObject(), a);
}

// Selecting sets the slider to the object's position, and the slider holds the limit: x = 7
// becomes 5, and the object follows to 5. The second drop is there to take the selection away, so
// that the tap really selects the first cube anew.
TEST_F(BuilderTest, SelectingAnObjectBeyondTheSliderRangeMovesItOntoTheLimit) {
    GameObject* cube = DropAt(0, {1, 0, 1});
    DropAt(0, {-1, 0, -1}); // selected instead
    cube->transform()->SetPosition({7, 0, 1});
    Frames(1);
    // Aims at the top face: the cube is 1 high and centred at y = 0, so its top is at 0.5.
    Tap(ScreenOf({7, 0.5f, 1}));
    EXPECT_EQ(manager->selectedObject(), cube);
    EXPECT_EQ(manager->xSlider->value(), 5.0f);
    EXPECT_NEAR(cube->transform()->position().x, 5.0f, 1e-5f);
}

TEST_F(BuilderTest, TapOnTheFloorKeepsTheSelectionAndATapOverTheInterfaceReachesNothing) {
    GameObject* under = DropAt(0, {-2, 0, -2});
    GameObject* cube = DropAt(0, {1, 0, 1});
    // A tap that meets only the floor does not clear the selection, nor does it add the highlight
    // again.
    Tap(ScreenOf({-4, 0, -4}));
    EXPECT_EQ(manager->selectedObject(), cube);
    EXPECT_EQ(cube->GetComponent<Renderer>()->materials.size(), 2u) << "highlighted once, not twice";

    // A control over the first cube: tapping the control must not select what lies behind it.
    GameObject* screen = GameObject::Create<RectTransform>("UICanvas");
    screen->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create<RectTransform>("panel", screen->transform());
    auto* panelRect = dynamic_cast<RectTransform*>(panel->transform());
    // Anchoring to the lower left corner lets the panel be placed with screen coordinates
    // directly.
    panelRect->SetAnchors({0, 0}, {0, 0});
    panelRect->SetSizeDelta({200, 200});
    panelRect->SetAnchoredPosition(ScreenOf({-2, 0.5f, -2}));
    // Only a raycast target catches the pointer; without this the tap would go through to the cube
    // behind.
    panel->AddComponent<Image>()->raycastTarget = true;
    Frames(1);
    Tap(ScreenOf({-2, 0.5f, -2}));
    EXPECT_EQ(manager->selectedObject(), cube);
    EXPECT_EQ(under->GetComponent<Renderer>()->materials.size(), 1u);
}

// The slider value multiplies the template's scale: BigCube is 2, so a factor of 3 gives 6. The
// record holds the factor, not the product, and a value of 9 is held at 5 before it gets there.
TEST_F(BuilderTest, ScaleSliderScalesTheTemplateScaleAndTheRecord) {
    GameObject* big = DropAt(1, {0, 0, 0});
    manager->scaleSlider->SetValue(3);
    EXPECT_EQ(big->transform()->localScale(), Vector3(6, 6, 6));
    EXPECT_EQ(manager->placedObjects[0]->ScaleFactor, 3.0f);
    manager->scaleSlider->SetValue(9); // the range ends at 5
    EXPECT_EQ(manager->placedObjects[0]->ScaleFactor, 5.0f);
}

TEST_F(BuilderTest, SlidersMoveAndTurnTheSelectedObject) {
    GameObject* cube = DropAt(0, {0, 0, 0});
    manager->ySlider->SetValue(1.5f);
    manager->zSlider->SetValue(-2);
    manager->rotateSlider->SetValue(90);
    EXPECT_NEAR((cube->transform()->position() - Vector3(0, 1.5f, -2)).magnitude(), 0.0f, 0.01f);
    EXPECT_NEAR(cube->transform()->eulerAngles().y, 90.0f, 0.01f);
}

// The choices exclude each other: going from physics to high place takes the body away and sets
// the tag, and going to none resets the tag. No frame passes in between, so each change has to
// take effect at once.
TEST_F(BuilderTest, DropdownHighRemovesThePhysicsBodyAndNoneUntags) {
    GameObject* cube = DropAt(0, {0, 0, 0});
    manager->dropdown->SetValue(1);
    EXPECT_NE(cube->GetComponent<Rigidbody>(), nullptr);
    manager->dropdown->SetValue(1); // no second body
    EXPECT_EQ(cube->GetComponents<Rigidbody>().size(), 1u);
    manager->dropdown->SetValue(2);
    EXPECT_EQ(cube->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(cube->tag, "High");
    manager->dropdown->SetValue(0);
    EXPECT_EQ(cube->tag, "Untagged");
}

TEST_F(BuilderTest, ToggleSetsTheInterestOfTheSelectedRecord) {
    DropAt(0, {0, 0, 0});
    manager->toggle->SetIsOn(true);
    EXPECT_TRUE(manager->placedObjects[0]->isInterested);
}

TEST_F(BuilderTest, DeleteAllEmptiesTheBuildClearsTheSelectionAndHidesTheDeleteButton) {
    DropAt(0, {-1, 0, 0});
    DropAt(1, {1, 0, 0});
    EXPECT_TRUE(manager->deleteButton->gameObject()->activeSelf());
    manager->deleteAll->Press();
    // Destroyed objects need a frame to go, and the copies are counted below.
    Frames(1);
    EXPECT_TRUE(manager->placedObjects.empty());
    EXPECT_EQ(manager->selectedObject(), nullptr);
    EXPECT_EQ(manager->selectedObjectProperties(), nullptr);
    EXPECT_FALSE(manager->deleteButton->gameObject()->activeSelf());
    // Both kinds are counted, hidden copies included, so nothing of the build may linger out of
    // sight.
    EXPECT_EQ(CopiesNamed("Cube(Clone)") + CopiesNamed("BigCube(Clone)"), 0);
    // Handlers that need a selection now do nothing.
    manager->xSlider->SetValue(3);
    manager->deleteButton->Press();
}

TEST_F(BuilderTest, ExportWritesThePlacedObjectsAsTheyStandNow) {
    GameObject* cube = DropAt(0, {1.5f, 0, -2.25f});
    // The controls act on the selected object, so they are set before the second drop moves the
    // selection on.
    manager->toggle->SetIsOn(true);
    manager->rotateSlider->SetValue(90);
    // Sets the position exactly. The drop reached it through the camera with a small error, while
    // the comparison below allows none.
    cube->transform()->SetPosition({1.5f, 0, -2.25f});
    DropAt(1, {0, 0, 0});
    Destroy(manager->placedObjects.back()->SceneObject()); // gone by other means: not written
    Frames(1);
    // Reads the export back with the game's own importer, so writing and reading are checked
    // against each other.
    auto level = LevelTextImport::ImportFromFile(manager->ExportSceneDataToConsole("Room"), 2);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->name, "Room");
    ASSERT_EQ(level->objects.size(), 1u);
    const ObjectRecord& r = level->objects[0];
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.position, (std::array<float, 3>{1.5f, 0, -2.25f}));
    // The text stores the angle in coarse steps. 90 comes back as 90.353, which fits a full turn
    // of 255 steps: 63.75 rounds to 64, and 64 * 360 / 255 is about 90.353.
    EXPECT_NEAR(r.yaw, 90.353f, 0.01f);
    EXPECT_EQ(r.scale, 1.0f);
    EXPECT_FALSE(r.physics);
    EXPECT_FALSE(r.high);
    EXPECT_TRUE(r.interest);
}

// One press moves the row by 200, so from -300 it comes to rest at -100. Had the second press
// counted, the row would have ended further right.
TEST_F(BuilderTest, AScrollClickWhileTheRowMovesIsIgnoredAndTheRowStaysInItsWindow) {
    GameObject* row = GameObject::Create<RectTransform>("content");
    auto* rt = dynamic_cast<RectTransform*>(row->transform());
    rt->SetAnchoredPosition({-300, 0});
    DragAndDropManager* palette = GameObject::Create("palette")->AddComponent<DragAndDropManager>();
    palette->content = row->transform();
    palette->left = Control<Button>("left");
    palette->right = Control<Button>("right");
    Frames(1);
    palette->left->Press();
    // Few enough frames that the row is still on its way when the second press comes.
    Frames(2);
    ASSERT_TRUE(palette->isScrolling());
    palette->left->Press(); // ignored: one scroll at a time
    Frames(600);
    EXPECT_FALSE(palette->isScrolling());
    EXPECT_NEAR(rt->anchoredPosition().x, -100.0f, 0.01f);
    palette->left->Press(); // toward +100: stops at the window's edge
    Frames(600);
    EXPECT_FALSE(palette->isScrolling());
    // A full step would lead from -100 to +100, but the row may not pass kScrollMaxX. The two
    // checks only ask that it moved and stayed within that limit.
    EXPECT_LE(rt->anchoredPosition().x, DragAndDropManager::kScrollMaxX);
    EXPECT_GT(rt->anchoredPosition().x, -100.0f);
    palette->right->Press();
    Frames(600);
    EXPECT_LT(rt->anchoredPosition().x, -100.0f);
}

TEST_F(BuilderTest, CloseButtonFoldsAndUnfoldsThePalette) {
    auto* animator = GameObject::Create("Panel")->AddComponent<Animator>();
    // The palette starts unfolded, so the first press sets "isopen" to false and the second sets
    // it back.
    animator->SetController(std::make_unique<PropertyController>("isopen", 0.0f, true));
    DragAndDropManager* palette = GameObject::Create("palette")->AddComponent<DragAndDropManager>();
    palette->animator = animator;
    palette->closeButton = Control<Button>("closeButton");
    Frames(1);
    palette->closeButton->Press();
    EXPECT_FALSE(animator->GetBool("isopen"));
    EXPECT_NEAR(palette->closeButton->transform()->localEulerAngles().z, 90.0f, 0.01f);
    palette->closeButton->Press();
    EXPECT_TRUE(animator->GetBool("isopen"));
}
} // namespace

namespace {
TEST_F(BuilderTest, AnAxisHandleDragsTheSelectedObjectAlongItsAxisOnly) {
    auto* handles = GameObject::Create("handles")->AddComponent<SelectionHandles>();
    handles->manager = manager;
    GameObject* grip = GameObject::Create("xHandle");
    auto* box = grip->AddComponent<BoxCollider>();
    // A bar 1.3 long with its centre at 0.65 reaches from 0 to 1.3 along x, starting at the
    // object's own position.
    box->SetSize({1.3f, 0.12f, 0.12f});
    box->SetCenter({0.65f, 0, 0});
    handles->handles[0] = grip->AddComponent<StickDragHandler>();
    GameObject* cube = DropAt(0, {-2, 0, 3});
    Frames(1);
    ASSERT_TRUE(grip->activeSelf());
    EXPECT_EQ(grip->transform()->position(), cube->transform()->position());

    const Vector3 start = cube->transform()->position();
    // One unit along x lies on the bar, which ends at 1.3, but outside the cube, which ends at
    // 0.5, so the press meets the handle and not the object.
    const Vector2 on = ScreenOf(start + Vector3(1.0f, 0, 0));
    Input::Instance().PointerDown(0, on);
    Frames(1);
    // From 1.0 to 2.5 along x is a shift of 1.5, which is what the cube must move. The 1.0 along z
    // has to be dropped.
    Input::Instance().PointerMove(0, ScreenOf(start + Vector3(2.5f, 0, 1.0f))); // also a little along z
    Frames(1);
    EXPECT_TRUE(manager->isBuild) << "the fly camera stands still while a handle is dragged";
    Input::Instance().PointerUp(0, ScreenOf(start + Vector3(2.5f, 0, 1.0f)));
    Frames(1);
    const Vector3 end = cube->transform()->position();
    EXPECT_NEAR(end.x - start.x, 1.5f, 0.05f);
    EXPECT_FLOAT_EQ(end.y, start.y);
    EXPECT_FLOAT_EQ(end.z, start.z);
    // Letting go beside the cube ends the drag without changing the selection.
    EXPECT_EQ(manager->selectedObject(), cube);
    EXPECT_FALSE(manager->isBuild);

    // Standing in a physics body, the handles never push it away.
    manager->dropdown->SetValue(1);
    Frames(60); // settles on the floor
    // The resting place is taken after the body has settled, so the movement measured over the
    // next 60 frames is not its fall.
    const Vector3 resting = cube->transform()->position();
    Frames(60);
    EXPECT_LT((cube->transform()->position() - resting).magnitude(), 0.02f);

    manager->deleteAll->Press();
    Frames(1);
    EXPECT_FALSE(grip->activeSelf()) << "no selection, no handles";
}
// The finish flag is a thin pole: the builder grabs it anywhere round the pole,
// on the mat it stands on or on its cloth, though its own triggers fit what is drawn.
TEST_F(BuilderTest, TheFinishFlagIsPickedAnywhereRoundItsThinPole) {
    // Added at the end, so the indices of the two cubes stay as they are and the flag's index is
    // the new size less one.
    manager->objectList.push_back(Prefab{"Finish", PaletteFurniture::FinishFlag});
    const int flagIndex = static_cast<int>(manager->objectList.size()) - 1;
    GameObject* cube = DropAt(0, {-2, 0, -2});
    GameObject* flag = DropAt(flagIndex, {1, 0, 1});
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(flag->name.find("Finish"), std::string::npos);
    const Vector3 pole = flag->transform()->position();
    const struct {
        const char* where;
        Vector3 offset;
    } taps[] = {{"the pole", {0, 0, 0}},
                {"the mat beside the pole", {0.18f, 0, -0.18f}},
                {"the mat's far corner", {-0.22f, 0, 0.22f}},
                {"the cloth's tip", {0.32f, 0, 0}}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.where);
        // Moves the selection to the cube before each try. Without this the flag would still be
        // selected from the round before, and a tap that missed it would go unnoticed.
        Tap(ScreenOf(cube->transform()->position()));
        ASSERT_EQ(manager->selectedObject(), cube);
        Tap(ScreenOf(pole + tap.offset));
        EXPECT_EQ(manager->selectedObject(), flag);
    }
    // Once picked, the controls move it like anything else.
    manager->xSlider->SetValue(-1.0f);
    EXPECT_FLOAT_EQ(flag->transform()->position().x, -1.0f);
}

} // namespace
