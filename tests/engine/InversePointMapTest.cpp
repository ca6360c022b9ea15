// A pose read once for many points must convert each of them to exactly the
// bits the transform's own InverseTransformPoint gives, whatever the pose.
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "engine/core/InversePointMap.h"
#include "tests/support/EngineFixture.h"

namespace {
using InversePointMapTest = EngineTest;

struct Pose {
    const char* what;
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};
} // namespace

TEST_F(InversePointMapTest, ConvertsEveryPointToTheBitsOfInverseTransformPoint) {
    // A chain of three, the pose under test on the middle one: the map must see
    // the parent's part of the world pose as well as its own.
    Transform* top = GameObject::Create("top")->transform();
    Transform* middle = GameObject::Create("middle", top)->transform();
    Transform* bottom = GameObject::Create("bottom", middle)->transform();
    top->SetLocalPosition({0.3f, -1.2f, 4.0f});
    top->SetLocalRotation(Quaternion::Euler(10.0f, -35.0f, 3.0f));
    top->SetLocalScale({1.5f, 1.0f, 0.75f});
    bottom->SetLocalPosition({0.0f, -0.08f, 0.0f});

    const Pose poses[] = {
        {"unmoved", Vector3::zero(), Vector3::zero(), Vector3::one()},
        {"turned and moved", {0.045f, -0.02f, 0.13f}, {24.0f, -7.0f, 90.0f}, Vector3::one()},
        {"scaled unevenly", {1.0f, 2.0f, -3.0f}, {-12.0f, 0.0f, 5.0f}, {2.0f, 0.5f, 3.0f}},
        {"mirrored", {-0.5f, 0.0f, 0.25f}, {0.0f, 180.0f, 0.0f}, {-1.0f, 1.0f, -2.0f}},
        {"flattened to zero on one axis", {0.1f, 0.1f, 0.1f}, {45.0f, 45.0f, 0.0f}, {1.0f, 0.0f, 1.0f}},
        {"zero of both signs", {-0.0f, 0.0f, -0.0f}, {-0.0f, 0.0f, -0.0f}, {1.0f, -0.0f, 1.0f}},
    };
    const Vector3 points[] = {
        Vector3::zero(), {-0.0f, 0.0f, -0.0f}, {0.3f, -1.2f, 4.0f}, {-0.045f, 0.03f, 0.14f},
        {1e-7f, -1e7f, 3.5f}, {100.0f, 0.001f, -250.0f},
    };
    for (const Pose& pose : poses) {
        middle->SetLocalPosition(pose.position);
        middle->SetLocalRotation(Quaternion::Euler(pose.euler));
        middle->SetLocalScale(pose.scale);
        bottom->position(); // a part of the pose below already worked out must not matter
        const InversePointMap toMiddle(*middle);
        for (const Vector3& p : points) {
            const Vector3 want = middle->InverseTransformPoint(p);
            const Vector3 got = toMiddle(p);
            EXPECT_TRUE(SameBits(got, want))
                << pose.what << ", point " << p << ": " << got << " vs " << want;
        }
    }
}
