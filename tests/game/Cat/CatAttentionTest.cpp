/*
 * Drives a cat's attention frame by frame and checks what it sees, what it focuses on and why that
 * focus changes. Things enter as records, added by hand or picked up from red dots, and each
 * record carries visibility, interest and a focus budget that the tests read back after a chosen
 * number of steps. Interest points and the laser's flag act on the same focus from outside. The
 * last tests check the mesh that shows the view cone. Many expectations sit just before and just
 * after a limit, so step counts and distances matter.
 */
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/Cat/InterestPoint.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/game/Cat/CatFixture.h"
#include "tests/game/LogLines.h"
#include <cmath>

using namespace CatTest;
using Reason = Cat::CatAttention::InterestChangeReason;

namespace {

// An eye without the rest of the cat: what it sees depends on the attention alone.
class AttentionTest : public CatBrainTest {
protected:
    void SetUp() override {
        eye = GameObject::Create("eye");
        eye->layer = LayerMask::NameToLayer("Cat");
        eye->transform()->SetPosition({0, 0.25f, 0});
        attention = eye->AddComponent<Cat::CatAttention>();
        // With no interval a visibility pass falls in every frame, and the many checks made after
        // a single step rely on that. It is set before the first frame runs.
        attention->checkInterval = 0.0f;
    }
    GameObject* eye = nullptr;
    Cat::CatAttention* attention = nullptr;
};

// A point at `distance` from the eye, turned `degrees` off the gaze (+z) about `axis`.
Vector3 FromEye(float distance, float degrees, const Vector3& axis) {
    // A positive angle about up turns right, and a positive one about right turns down. For 0.45
    // at 50 degrees down, the point lies 0.45 * cos 50 = 0.29 ahead and 0.45 * sin 50 = 0.34 below
    // the eye, so at a height of about -0.09.
    return Vector3(0, 0.25f, 0) + Quaternion::AngleAxis(degrees, axis) * Vector3::forward() * distance;
}

struct SightCase {
    const char* name;
    // A world position, with the eye at (0, 0.25, 0) looking along +z.
    Vector3 position;
    bool wallBetween;
    bool visible;
};

class SightTest : public AttentionTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, SeesByDistanceConeAndLineOfSight) {
    const SightCase& c = GetParam();
    GameObject* thing = MakeThing("thing", c.position, 0.02f);
    auto record = AddRecord(attention, thing);
    if (c.wallBetween) {
        // Halfway along the sight line, so the wall stands between eye and thing even at close
        // range: for a thing 0.3 ahead its centre is at 0.15 and its faces at 0.125 and 0.175.
        const Vector3 mid = (Vector3(0, 0.25f, 0) + c.position) * 0.5f;
        MakeWall(mid, {3, 3, 0.05f});
    }
    Steps(1);
    EXPECT_EQ(!record->isHidden, c.visible) << c.name;
}

// The cases come mostly in pairs around a limit: 0.3 and 0.5 for the close reach that works in all
// directions and through walls, 9.9 and 10.1 for the view distance, 29 and 31 degrees for the
// cone, 25 and 35 degrees sideways and 0.45 and 0.7 for the floor by the paws. The floor view,
// unlike the close reach, is blocked by a wall. Turning a finished position about the world's up
// axis equals turning it about the eye, as the eye stands on that axis.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightTest,
    ::testing::Values(
        SightCase{"0.3 behind the eye", FromEye(0.3f, 180, Vector3::up()), false, true},
        SightCase{"0.5 behind the eye", FromEye(0.5f, 180, Vector3::up()), false, false},
        SightCase{"0.3 behind a wall", FromEye(0.3f, 0, Vector3::up()), true, true},
        SightCase{"5 straight ahead", FromEye(5, 0, Vector3::up()), false, true},
        SightCase{"9.9 ahead", FromEye(9.9f, 0, Vector3::up()), false, true},
        SightCase{"10.1 ahead, beyond the view distance", FromEye(10.1f, 0, Vector3::up()), false, false},
        SightCase{"29 degrees to the right", FromEye(3, 29, Vector3::up()), false, true},
        SightCase{"31 degrees to the right", FromEye(3, 31, Vector3::up()), false, false},
        SightCase{"31 degrees to the left", FromEye(3, -31, Vector3::up()), false, false},
        SightCase{"29 degrees above the gaze", FromEye(3, -29, Vector3::right()), false, true},
        SightCase{"31 degrees above the gaze", FromEye(3, -31, Vector3::right()), false, false},
        SightCase{"behind a wall", FromEye(3, 0, Vector3::up()), true, false},
        // The floor just in front of the paws, below the cone of a cat that looks ahead.
        SightCase{"0.45 ahead, 50 degrees down", FromEye(0.45f, 50, Vector3::right()), false, true},
        SightCase{"0.45 ahead, 50 down, 25 to the side",
                  Quaternion::AngleAxis(25, Vector3::up()) * FromEye(0.45f, 50, Vector3::right()), false,
                  true},
        SightCase{"0.45 ahead, 50 down, 35 to the side",
                  Quaternion::AngleAxis(35, Vector3::up()) * FromEye(0.45f, 50, Vector3::right()), false,
                  false},
        SightCase{"0.45 ahead, 50 down, behind a wall", FromEye(0.45f, 50, Vector3::right()), true, false},
        SightCase{"0.7 ahead, 50 degrees down", FromEye(0.7f, 50, Vector3::right()), false, false}));

TEST_F(AttentionTest, ThingHiddenByItsOwnChildColliderIsNotSeen) {
    GameObject* thing = MakeThing("thing", {0, 0.25f, 3}, 0.02f);
    // The shell spans 2.85 to 2.95 along the gaze and the thing begins at 2.98, so the sight line
    // meets the shell first. Being a child of the thing does not make its collider count as the
    // thing.
    GameObject* shell = MakeThing("shell", {0, 0.25f, 2.9f}, 0.05f);
    shell->transform()->SetParent(thing->transform());
    auto record = AddRecord(attention, thing);
    Steps(1);
    EXPECT_TRUE(record->isHidden);
}

TEST_F(AttentionTest, ThingWithoutColliderIsSeenOnlyWithinReach) {
    GameObject* far = GameObject::Create("far");
    // Straight ahead and well inside the view distance, so only the lack of a collider for the
    // sight line to hit keeps it hidden. The near one lies within the close reach, which needs no
    // such hit.
    far->transform()->SetPosition({0, 0.25f, 3});
    GameObject* near = GameObject::Create("near");
    near->transform()->SetPosition({0, 0.25f, 0.35f});
    auto farRecord = AddRecord(attention, far);
    auto nearRecord = AddRecord(attention, near);
    Steps(1);
    EXPECT_TRUE(farRecord->isHidden);
    EXPECT_FALSE(nearRecord->isHidden);
}

TEST_F(AttentionTest, InactiveOrDestroyedThingIsHidden) {
    // Both lie in the close reach, where even a wall does not hide a thing, so being inactive or
    // destroyed is the sole reason left. The record of the destroyed one stays in the list, and
    // the pass must cope with its missing object.
    GameObject* inactive = MakeThing("inactive", {0, 0.25f, 0.3f});
    GameObject* doomed = MakeThing("doomed", {0, 0.25f, 0.3f});
    auto inactiveRecord = AddRecord(attention, inactive);
    auto doomedRecord = AddRecord(attention, doomed);
    inactive->SetActive(false);
    DestroyImmediate(doomed);
    Steps(1);
    EXPECT_TRUE(inactiveRecord->isHidden);
    EXPECT_TRUE(doomedRecord->isHidden);
    EXPECT_EQ(attention->currentFocusedObject, nullptr);
}

TEST_F(AttentionTest, RedDotsBecomeRecordsOnTheFirstFrame) {
    MakeDot({0, 0, 2});
    // An inactive dot gets no record, hence the single entry expected below although both carry
    // the tag.
    GameObject* hidden = MakeDot({1, 0, 2}, "Ray2");
    hidden->SetActive(false);
    Steps(1);
    ASSERT_EQ(attention->interestedObjects.size(), 1u);
    const auto& record = *attention->interestedObjects[0];
    EXPECT_EQ(record.objTransform->gameObject()->name, "Ray");
    EXPECT_EQ(record.baseInterestLevel, 10.0f);
    EXPECT_EQ(record.maxFocusLevel, 10.0f);
}

TEST_F(AttentionTest, AuthoredRecordsStartWithAFullBudget) {
    auto record = AddRecord(attention, MakeThing("toy", {0, 0.25f, 2}), 5, 8);
    // Written before the first step, which must replace it with the maximum of 8. The tolerance of
    // 0.03 leaves room for that step's own spending, 0.02 at one unit per second.
    record->currentFocusLevel = 1;
    Steps(1);
    EXPECT_NEAR(record->currentFocusLevel, 8.0f, 0.03f);
}

TEST_F(AttentionTest, WithoutRedDotOrRecordsNothingIsEverFocused) {
    // In plain view and with a collider, yet never considered, since it has neither a record nor
    // the dot's tag.
    MakeThing("toy", {0, 0.25f, 2});
    Seconds(3);
    EXPECT_EQ(attention->currentFocusedObject, nullptr);
    EXPECT_EQ(attention->CurrentInterestChangeReason, Reason::None);
}

// --- the doubling rule

TEST_F(AttentionTest, StillThingIsNotReplacedByAnEquallyStillOne) {
    // The two stand mirrored about the gaze at equal distance and with equal interest, so nothing
    // but the order of the records separates them.
    GameObject* first = MakeThing("first", {-0.3f, 0.25f, 2});
    GameObject* second = MakeThing("second", {0.3f, 0.25f, 2});
    auto a = AddRecord(attention, first);
    AddRecord(attention, second);
    Steps(1);
    ASSERT_EQ(attention->currentFocusedObject, a);
    Seconds(1);
    EXPECT_EQ(attention->currentFocusedObject, a);
    EXPECT_EQ(attention->CurrentMostInterestedObject.get(), first->transform());
}

TEST_F(AttentionTest, StillThingIsReplacedByAMovingOneOfTwiceTheInterest) {
    GameObject* first = MakeThing("first", {-0.3f, 0.25f, 2});
    GameObject* second = MakeThing("second", {0.3f, 0.25f, 2});
    auto a = AddRecord(attention, first);
    auto b = AddRecord(attention, second);
    // Five steps outlast the three still frames after which interest returns to its base, so both
    // records stand at 10 before the second one moves.
    Steps(5);
    ASSERT_EQ(attention->currentFocusedObject, a);
    // Cleared so that the reason read at the end can only come from the switch below, not from
    // taking the first focus.
    attention->CurrentInterestChangeReason = Reason::None;
    second->transform()->SetPosition({0.35f, 0.25f, 2});
    Steps(1);
    // Movement doubles the base of 10 to 20, and exactly twice the 10 of the current focus is
    // enough to replace it.
    EXPECT_EQ(b->currentInterestLevel, 20.0f);
    EXPECT_EQ(attention->currentFocusedObject, b);
    EXPECT_EQ(attention->CurrentMostInterestedObject.get(), second->transform());
    EXPECT_EQ(attention->CurrentInterestChangeReason, Reason::InterestReplaced);
}

TEST_F(AttentionTest, AmongEqualNewCandidatesTheEarlierRecordWins) {
    // The sides are swapped compared with the doubling tests, so the first record wins by its
    // place in the list and not by where it stands.
    auto a = AddRecord(attention, MakeThing("first", {0.3f, 0.25f, 2}));
    AddRecord(attention, MakeThing("second", {-0.3f, 0.25f, 2}));
    Steps(1);
    EXPECT_EQ(attention->currentFocusedObject, a);
}

TEST_F(AttentionTest, MovingThingFallsBackToBaseInterestAfterThreeStillFrames) {
    GameObject* toy = MakeThing("toy", {0, 0.25f, 2});
    auto record = AddRecord(attention, toy);
    Steps(1);
    toy->transform()->SetPosition({0, 0.25f, 2.1f});
    Steps(1);
    EXPECT_EQ(record->currentInterestLevel, 20.0f);
    // The step that noticed the move gave 20. Two still frames keep that value, and the third
    // brings it back to 10.
    Steps(2);
    EXPECT_EQ(record->currentInterestLevel, 20.0f);
    Steps(1);
    EXPECT_EQ(record->currentInterestLevel, 10.0f);
}

// --- the focus budget

TEST_F(AttentionTest, TenSecondsOfWatchingSpendTheBudgetAndTheThingRechargesAboveHalf) {
    MakeDot({0, 0.25f, 2});
    Steps(1);
    auto record = attention->interestedObjects.at(0);
    ASSERT_EQ(attention->currentFocusedObject, record);
    // Watching spends one unit per second, so a budget of 10 has about 0.2 left here and runs out
    // within the next 0.4 seconds.
    Seconds(9.8f);
    EXPECT_EQ(attention->currentFocusedObject, record);
    Seconds(0.4f);
    EXPECT_EQ(attention->currentFocusedObject, nullptr);
    EXPECT_EQ(attention->CurrentMostInterestedObject, nullptr);
    EXPECT_EQ(attention->CurrentInterestChangeReason, Reason::InterestLost);
    EXPECT_TRUE(record->isRecharging);
    // Refilled in view at 0.2 per second: chosen again only once above 5, after 25 s.
    Seconds(24.5f);
    // The budget ran out about 0.2 s before this wait began, so 24.7 s of refilling give 4.94,
    // just under half. One more second lifts it to about 5.14 and the dot is chosen again.
    EXPECT_EQ(attention->currentFocusedObject, nullptr);
    Seconds(1.0f);
    EXPECT_EQ(attention->currentFocusedObject, record);
    EXPECT_FALSE(record->isRecharging);
}

TEST_F(AttentionTest, HiddenThingRefillsFasterThanOneInView) {
    GameObject* toy = MakeThing("toy", {0, 0.25f, 2});
    // Behind the eye and beyond the close reach, so it is hidden without any wall.
    GameObject* hidden = MakeThing("hidden", {0, 0.25f, -2});
    auto seen = AddRecord(attention, toy);
    auto unseen = AddRecord(attention, hidden);
    Steps(1);
    attention->currentFocusedObject.reset();
    seen->currentFocusLevel = 2;
    unseen->currentFocusLevel = 2;
    // Keep the toy out of the focus so that it refills instead of spending.
    seen->isRecharging = true;
    seen->maxFocusLevel = 100;
    Seconds(2);
    // Two seconds from a level of 2: in view 2 + 2 * 0.2 = 2.4, hidden 2 + 2 * 0.5 = 3.0.
    EXPECT_NEAR(seen->currentFocusLevel, 2.4f, 0.03f);
    EXPECT_NEAR(unseen->currentFocusLevel, 3.0f, 0.03f);
}

// --- losing sight

TEST_F(AttentionTest, HiddenFocusIsKeptAndCountsAsLostOnlyOnceTheFocusIsCleared) {
    MakeDot({0, 0.25f, 2});
    Steps(1);
    auto record = attention->interestedObjects.at(0);
    ASSERT_EQ(attention->currentFocusedObject, record);
    LogCapture log;
    MakeWall({0, 0.25f, 1}, {3, 3, 0.05f});
    Steps(1);
    EXPECT_TRUE(record->isHidden);
    EXPECT_FALSE(attention->IsFocusedObjectInView());
    // With the step above, 1.92 s have passed, still short of the two-second delay. The next 0.2 s
    // bring it to 2.12 and the warning appears.
    Seconds(1.9f);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "LoseFocusAfterDelay finished"));
    Seconds(0.2f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoseFocusAfterDelay finished"));
    // The end of the delay is only logged: the record stays in focus and no loss is reported until
    // the focus itself is cleared, which the test does by hand.
    EXPECT_EQ(attention->currentFocusedObject, record);
    EXPECT_NE(attention->CurrentInterestChangeReason, Reason::InterestLost);
    attention->currentFocusedObject.reset();
    Steps(1);
    EXPECT_EQ(attention->CurrentInterestChangeReason, Reason::InterestLost);
    EXPECT_EQ(attention->CurrentMostInterestedObject, nullptr);
}

TEST_F(AttentionTest, FocusSeenAgainInTimeIsNotLost) {
    GameObject* dot = MakeDot({0, 0.25f, 2});
    Steps(1);
    LogCapture log;
    GameObject* wall = MakeWall({0, 0.25f, 1}, {3, 3, 0.05f});
    // Half of the two-second delay. The three seconds that follow would let a countdown still
    // running finish, so the missing log line shows that seeing the dot again stopped it.
    Seconds(1.0f);
    DestroyImmediate(wall);
    Seconds(3.0f);
    EXPECT_FALSE(log.Contains("LoseFocusAfterDelay finished"));
    EXPECT_TRUE(attention->IsFocusedObjectInView());
    EXPECT_EQ(attention->lstPosition, dot->transform()->position());
}

TEST_F(AttentionTest, DeactivatedFocusIsDroppedWithoutAReason) {
    GameObject* dot = MakeDot({0, 0.25f, 2});
    Steps(1);
    // Cleared after the dot was taken, so that None at the end means the drop itself reported
    // nothing. A spent budget, by contrast, gives InterestLost.
    attention->CurrentInterestChangeReason = Reason::None;
    dot->SetActive(false);
    Steps(1);
    EXPECT_EQ(attention->currentFocusedObject, nullptr);
    EXPECT_EQ(attention->CurrentMostInterestedObject, nullptr);
    EXPECT_EQ(attention->CurrentInterestChangeReason, Reason::None);
}

TEST_F(AttentionTest, LaserDotOnTheCatIsOutOfSightFromTheNextLook) {
    GameObject* dot = MakeDot({0, 0.25f, 2});
    GameObject* laserObject = GameObject::Create("laser");
    auto* laser = laserObject->AddComponent<player::CameraManage>();
    laser->redDot = dot;
    Steps(1);
    ASSERT_TRUE(attention->IsFocusedObjectInView());
    AddRecord(attention, MakeThing("toy", {0.2f, 0.25f, 2}));
    // Only the flag changes. The dot keeps its place two units ahead in plain sight, so losing it
    // from view comes from the flag alone.
    laser->isDotInCat = true;
    Steps(1);
    EXPECT_FALSE(attention->IsFocusedObjectInView());
    // The toy next to it is still in sight: only the dot lies on the cat.
    attention->currentFocusedObject = attention->interestedObjects.back();
    EXPECT_TRUE(attention->IsFocusedObjectInView());
}

// --- interest points

TEST_F(AttentionTest, HeardPointTakesTheFocusAndReleasesItFiveSecondsAfterArrival) {
    MakeDot({0, 0.25f, 2});
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition({0, 0, 6});
    auto* point = spot->AddComponent<Cat::InterestPoint>();
    // Lets the dot take the focus first, so that the point has something to displace.
    Steps(1);
    ASSERT_NE(attention->currentFocusedObject, nullptr);
    // Takes effect within the call: everything up to the position check is read before another
    // frame runs.
    attention->TriggerInterestPoint(point);
    EXPECT_EQ(attention->CurrentInterestChangeReason, Reason::InterestReplaced);
    EXPECT_EQ(attention->CurrentMostInterestedObject, nullptr);
    EXPECT_EQ(attention->currentFocusedPoint.get(), point);
    EXPECT_FALSE(attention->IsFocusedObjectInView());
    ASSERT_TRUE(attention->CurrentInterestPointPosition().has_value());
    EXPECT_EQ(*attention->CurrentInterestPointPosition(), spot->transform()->position());
    // A still dot of 10 cannot displace a point of 20.
    Seconds(3);
    EXPECT_EQ(attention->currentFocusedPoint.get(), point);
    // The eye comes within 1.5 of the spot along the ground, which counts as arrival. The three
    // seconds spent 6 away did not use up any of the five, as 4.9 s more still leave the point in
    // focus.
    eye->transform()->SetPosition({0, 0.25f, 4.5f});
    Seconds(4.9f);
    EXPECT_EQ(attention->currentFocusedPoint.get(), point);
    Seconds(0.2f);
    EXPECT_EQ(attention->currentFocusedPoint, nullptr);
    // The dot does not step in when the point is released: from the new place it lies 2.5 behind
    // the eye, outside both the cone and the close reach.
    EXPECT_EQ(attention->currentFocusedObject, nullptr);
    EXPECT_EQ(attention->CurrentMostInterestedObject, nullptr);
}

TEST_F(AttentionTest, PointCallsOnlyTheCatsWithinItsRadius) {
    eye->AddComponent<SphereCollider>()->SetRadius(0.1f);
    GameObject* far = GameObject::Create("farCat");
    // The spot at 10 is about 10 from the eye and 20 from this cat, and the point's default radius
    // must fall between the two.
    far->transform()->SetPosition({0, 0, 30});
    far->AddComponent<SphereCollider>()->SetRadius(0.1f);
    auto* farAttention = far->AddComponent<Cat::CatAttention>();
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition({0, 0, 10});
    auto* point = spot->AddComponent<Cat::InterestPoint>();
    Steps(1);
    point->TriggerCatsWithinRange();
    EXPECT_EQ(attention->currentFocusedPoint.get(), point);
    EXPECT_EQ(farAttention->currentFocusedPoint, nullptr);
}

// --- the view cone

// Stands in for a renderer: something that puts frames on a screen.
struct FakeScreen : EngineService {
    // This answer is what makes the attention build its cone; without such a service the mesh
    // stays empty, as the last test shows.
    bool DrawsFrames() const override { return true; }
};

TEST_F(AttentionTest, ViewConeIsAFlatTriangleLaidBeneathTheEyesAlongTheirHeading) {
    engine.Service<FakeScreen>();
    // Removes the eye from SetUp so that the head built below carries the only attention in the
    // scene.
    DestroyImmediate(eye);
    GameObject* cat = GameObject::Create("cat");
    cat->transform()->SetPosition({1, 0, 2});
    GameObject* cone = GameObject::Create("cone", cat->transform()); // hangs from the body
    cone->transform()->SetLocalPosition({0, 0.035f, 0.12f});
    LogCapture log;
    {
        // The cone object, angle and distance are all assigned before the scope closes. The
        // material warning is expected right after that, before any step has run.
        ConstructionScope scope;
        GameObject* head = GameObject::Create("head", cat->transform());
        head->transform()->SetLocalPosition({0, 0.3f, 0.2f});
        head->transform()->SetLocalEulerAngles({20, 30, 10}); // turned from the body, tilted
        attention = head->AddComponent<Cat::CatAttention>();
        attention->viewObject = cone;
        attention->horizonalViewAngle = 90;
        attention->viewDistance = 2;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no custom view material"));
    Steps(1);
    Mesh* mesh = attention->ViewMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(cone->GetComponent<MeshFilter>()->mesh.get(), mesh);
    ASSERT_EQ(mesh->vertexCount(), 3);
    // An angle of 90 opens 45 degrees to each side, and at a distance of 2 both far corners lie 2
    // * sin 45 = sqrt 2 aside and equally far ahead.
    const float s = std::sqrt(2.0f);
    EXPECT_NEAR(mesh->positions()[1].x, -s, 1e-4f);
    EXPECT_NEAR(mesh->positions()[1].z, s, 1e-4f);
    EXPECT_NEAR(mesh->positions()[2].x, s, 1e-4f);
    EXPECT_NEAR(mesh->positions()[2].z, s, 1e-4f);
    EXPECT_EQ(mesh->indices(), (std::vector<uint32_t>{0, 1, 2}));
    const Vector3 euler = cone->transform()->eulerAngles();
    // DeltaAngle compares across the wrap at 360, so a pitch read as 359.9999 still counts as
    // zero. The eyes' tilt of 20 and 10 must not reach the cone, which lies flat.
    EXPECT_NEAR(Mathf::DeltaAngle(euler.x, 0), 0, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(euler.z, 0), 0, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(euler.y, 30), 0, 1e-2f) << "the fan turns with the eyes, not the body";
    const Vector3 at = cone->transform()->position();
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    // The eyes are at 2 + 0.2 along z while the cone was placed at 2.12, so it has been moved
    // under them and kept only its height.
    EXPECT_NEAR(at.z, 2.2f, 1e-4f) << "the fan starts beneath the eyes";
    EXPECT_NEAR(at.y, 0.035f, 1e-4f) << "at its own height";
    // The body turns the other way: the fan follows the eyes again.
    cat->transform()->SetEulerAngles({0, -50, 0});
    Steps(1);
    // The body's -50 plus the head's own 30 give a heading of -20.
    EXPECT_NEAR(Mathf::DeltaAngle(cone->transform()->eulerAngles().y, -20), 0, 1e-2f);
    EXPECT_NEAR(cone->transform()->position().y, 0.035f, 1e-4f);
}

// Without a screen the cone is only for the eye, so it is not built at all.
TEST_F(AttentionTest, WithoutAScreenTheViewConeIsNotBuilt) {
    DestroyImmediate(eye);
    GameObject* cat = GameObject::Create("cat");
    GameObject* cone = GameObject::Create("cone");
    {
        ConstructionScope scope;
        GameObject* head = GameObject::Create("head", cat->transform());
        cone->transform()->SetParent(head->transform());
        head->transform()->SetLocalEulerAngles({20, 30, 10});
        attention = head->AddComponent<Cat::CatAttention>();
        attention->viewObject = cone;
    }
    Steps(3);
    ASSERT_NE(attention->ViewMesh(), nullptr);
    // The mesh object exists from the start, but three frames without a screen leave it with no
    // vertices.
    EXPECT_EQ(attention->ViewMesh()->vertexCount(), 0);
    // A screen that comes later gets the cone on its first frame.
    engine.Service<FakeScreen>();
    Steps(1);
    EXPECT_EQ(attention->ViewMesh()->vertexCount(), 3);
}

} // namespace
