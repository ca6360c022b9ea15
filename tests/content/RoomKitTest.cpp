// The room kit keeps the scene conventions the cat's rays, the laser and the
// navigation mesh rely on: what each kind of ray meets in a small furnished room,
// where the cat can walk, and the moving parts.
#include "content/room/RoomKit.h"
#include "content/cat/CatTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/Cat/CatAnimation.h"
#include "tests/support/EngineFixture.h"

namespace {
using namespace RoomKit;

class RoomKitTest : public EngineTest {
protected:
    void SetUp() override {
        room = BuildRoom({.size = {5, 4}, .doorways = {{.side = Side::Right, .along = 0.0f, .width = 0.9f}}});
        Table(room, "Table", {-1.2f, -1.0f}, {1.0f, 0.6f}, 0.75f);
        LowTable(room, "CoffeeTable", {0.8f, 1.0f}, {1.0f, 0.6f}, 0.45f);
        bowl = Bowl(room, "banTwo0", {1.5f, -1.2f});
        GameObject* cat = PlaceCat({-2.0f, 0, 1.5f}, 0.0f, nullptr);
        footMask = cat->GetComponent<Cat::CatAnimation>()->layerMask;
    }
    // What a ray straight down at (x, z) meets first.
    static GameObject* Down(float x, float z, uint32_t mask) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 2.0f, z}, Vector3::down(), hit, 5.0f, mask)) return nullptr;
        return hit.collider->gameObject();
    }
    static std::string TagDown(float x, float z, uint32_t mask) {
        GameObject* go = Down(x, z, mask);
        return go ? go->tag : "(nothing)";
    }
    Room room;
    GameObject* bowl = nullptr;
    uint32_t footMask = 0;
};

TEST_F(RoomKitTest, TheCatsRaysMeetTheTagsTheirRulesLookFor) {
    const uint32_t laserMask = ~LayerMask::GetMask({"Dot", "SP2Wall"});
    const uint32_t sightMask = ~LayerMask::GetMask({"Cat"});
    struct Case {
        const char* where;
        float x, z;
        uint32_t mask;
        const char* tag;
    };
    const Case cases[] = {
        {"climb and drop rays on the floor", 0.0f, -0.5f, Physics::DefaultRaycastLayers, "Floor"},
        {"feet on the floor", 0.0f, -0.5f, footMask, "block"},
        {"climb ray on the table", -1.2f, -1.0f, Physics::DefaultRaycastLayers, "High"},
        {"feet on the table", -1.2f, -1.0f, footMask, "block"},
        {"climb ray past the bowl", 1.5f, -1.2f, Physics::DefaultRaycastLayers, "Floor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TagDown(c.x, c.z, c.mask), c.tag) << c.where;

    // The climb reads the table's height from the box it meets.
    GameObject* body = Down(-1.2f, -1.0f, Physics::DefaultRaycastLayers);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->GetComponent<Renderer>()->bounds().size().y, 0.75f, 1e-3f);
    // The cat's sight and the laser meet the bowl itself, on its root.
    EXPECT_EQ(Down(1.5f, -1.2f, sightMask), bowl);
    EXPECT_EQ(Down(1.5f, -1.2f, laserMask), bowl);
    // A dot on the room is not "on the cat": the top ancestor is untagged.
    GameObject* floor = Down(0.0f, -0.5f, laserMask);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->transform()->root()->gameObject()->name, "Environment");
    EXPECT_TRUE(floor->transform()->root()->gameObject()->tag.empty() ||
                floor->transform()->root()->gameObject()->CompareTag("Untagged"));
}

TEST_F(RoomKitTest, TheCatWalksUnderLowTablesThroughDoorwaysAndPastThingsButAroundTables) {
    NavMeshPath path;
    struct Case {
        const char* what;
        Vector3 from, to;
        size_t corners; // 2: straight
    };
    const Case cases[] = {
        {"under the low table", {0.8f, 0, 0.3f}, {0.8f, 0, 1.7f}, 2},
        {"across the bowl", {1.5f, 0, -1.7f}, {1.5f, 0, -0.6f}, 2},
        {"out through the doorway", {2.0f, 0, 0.0f}, {3.0f, 0, 0.0f}, 2},
    };
    // A floor outside the doorway to walk out onto.
    Room outside = BuildRoom({.size = {1.0f, 2.0f}, .centre = {3.2f, 0, 0}, .open = {Side::Left}}, "Outside");
    for (const Case& c : cases) {
        ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path)) << c.what;
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete) << c.what;
        EXPECT_EQ(path.corners().size(), c.corners) << c.what;
    }
    // The table stands in the way: the path bends round it.
    ASSERT_TRUE(NavMesh::CalculatePath({-2.2f, 0, -1.0f}, {-0.2f, 0, -1.0f}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.corners().size(), 2u);
    // The wall beside the doorway stops it.
    ASSERT_TRUE(NavMesh::CalculatePath({2.0f, 0, 1.5f}, {3.0f, 0, 0.9f}, NavMesh::AllAreas, path));
    EXPECT_GT(path.corners().size(), 2u);
}

TEST_F(RoomKitTest, TheDoorAndTheTowelMoveByTheirAnimatorBoolsAndTheClosedDoorStaysOutOfTheMesh) {
    GameObject* door = HingedDoor(room, "door", {2.5f, -0.45f, -90});
    GameObject* towel = Towel(room, "cloth", {-2.0f, -1.6f}, 0.8f);
    Room outside = BuildRoom({.size = {1.0f, 2.0f}, .centre = {3.2f, 0, 0}, .open = {Side::Left}}, "Outside");
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({2.0f, 0, 0.0f}, {3.0f, 0, 0.0f}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u) << "the mesh is baked once; the door must not close it for good";

    Transform* hinge = door->transform()->Find("hinge");
    Transform* pivot = towel->transform()->Find("pivot");
    ASSERT_NE(hinge, nullptr);
    ASSERT_NE(pivot, nullptr);
    door->GetComponent<Animator>()->SetBool("isOpen", true);
    towel->GetComponent<Animator>()->SetBool("is_fall", true);
    Frames(90);
    EXPECT_GT(Quaternion::Angle(hinge->localRotation(), Quaternion::identity()), 90.0f);
    EXPECT_LT(pivot->position().y, 0.05f) << "the towel lies on the floor";
    door->GetComponent<Animator>()->SetBool("isOpen", false);
    towel->GetComponent<Animator>()->SetBool("is_fall", false);
    Frames(90);
    EXPECT_LT(Quaternion::Angle(hinge->localRotation(), Quaternion::identity()), 1.0f);
    EXPECT_NEAR(pivot->position().y, 0.8f, 1e-3f);
}

} // namespace
