/*
 * Places cameras in a scene and checks their conversions between world, viewport and screen space,
 * then which cameras Camera::main and Camera::allCameras report. Viewport x and y run from 0 to 1
 * across the picture while z is the depth along the view axis; screen points keep that depth but
 * count x and y in pixels. Expected values rest on a 2640 by 1200 screen and a 60 degree vertical
 * field of view unless a test sets others. Several tests change a pose, a rect, the screen size or
 * a tag between two calls, and the second call must already show it.
 */
#include "engine/render/Camera.h"
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/PoseChanges.h"
#include <cmath>

namespace {
class CameraTest : public RenderModelTest {
protected:
    Camera* MakeCamera(const Vector3& position, const Vector3& euler, const std::string& tag = "MainCamera") {
        GameObject* go = GameObject::Create("cam");
        go->tag = tag;
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

// Half the height of the view at distance 1: tan(30 degrees) = 0.577 for a field of view of 60
// degrees.
float TanHalf(float fovDeg) {
    return std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
}
} // namespace

TEST_F(CameraTest, PointOnTheViewAxisMapsToTheCentreWithItsDepth) {
    Camera* cam = MakeCamera({0, 2.2f, -3.5f}, {25, 0, 0});
    Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 4.0f;
    ExpectVecNear(cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, 4.0f});
}

TEST_F(CameraTest, ViewportEdgesFollowFieldOfViewAndScreenAspect) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The field of view is vertical, so the width follows from the aspect: at depth 5, halfH =
    // 2.887 and halfW = 2.887 * 2.2 = 6.351. Halfway from the centre to an edge is then viewport
    // 0.75.
    const float d = 5.0f, halfH = d * TanHalf(60.0f), halfW = halfH * 2640.0f / 1200.0f;
    struct Case {
        Vector3 world, viewport;
    };
    const Case cases[] = {
        {{0, halfH, d}, {0.5f, 1.0f, d}},
        {{0, -halfH, d}, {0.5f, 0.0f, d}},
        {{halfW, 0, d}, {1.0f, 0.5f, d}},
        {{-halfW, 0, d}, {0.0f, 0.5f, d}},
        {{halfW / 2, halfH / 2, d}, {0.75f, 0.75f, d}},
    };
    for (const Case& c : cases)
        ExpectVecNear(cam->WorldToViewportPoint(c.world), c.viewport);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    Camera* cam = MakeCamera({0, 1, 0}, {0, 90, 0}); // looking along +x
    // Depth is signed along the view direction, here +x: x = -2 lies 2 behind the camera and x = 3
    // lies 3 ahead.
    EXPECT_LT(cam->WorldToViewportPoint({-2, 1, 0}).z, 0.0f);
    EXPECT_NEAR(cam->WorldToViewportPoint({3, 1, 0}).z, 3.0f, 1e-4f);
}

TEST_F(CameraTest, PointOnTheCameraPlaneStaysFinite) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // At depth 0 the perspective divide has a zero divisor. x and y have no right value there and
    // need only be finite, but the depth must be exactly 0.
    Vector3 v = cam->WorldToViewportPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_EQ(v.z, 0.0f);
}

// The view matrix is kept while the camera stands still: every kind of move,
// of the camera or of what it hangs from, is seen by the next conversion.
TEST_F(CameraTest, ConversionsFollowEveryMoveOfTheCameraAndWhatItHangsFrom) {
    Camera* cam = MakeCamera({0, 1, -3}, {10, 0, 0});
    Transform* self = cam->transform();
    GameObject* rig = GameObject::Create("rig");
    const Vector3 point{0.4f, 0.7f, 2.0f};
    // One camera goes through all the changes and is queried after each, so a matrix kept from the
    // step before would differ from the inverse computed here.
    for (const PoseChange& c : PoseChanges(self, rig->transform())) {
        c.apply();
        // Equality is bit for bit, not within a tolerance: keeping the matrix must not alter any
        // result compared with computing it anew.
        EXPECT_TRUE(SameBits(cam->worldToCameraMatrix(), cam->cameraToWorldMatrix().inverse())) << c.name;
        const Vector3 view = cam->cameraToWorldMatrix().inverse().MultiplyPoint3x4(point);
        EXPECT_TRUE(SameBits(cam->WorldToViewportPoint(point).z, view.z)) << c.name;
    }
}

TEST_F(CameraTest, WorldViewportAndScreenConversionsRoundTrip) {
    Camera* cam = MakeCamera({0.3f, 2.0f, -3.0f}, {20, -35, 5});
    cam->fieldOfView = 48.0f;
    const Vector3 points[] = {{0, 0, 0}, {1.5f, 0.4f, 2.0f}, {-2, 1.2f, 0.5f}, {0.3f, 2.0f, 10.0f}};
    for (const Vector3& p : points) {
        Vector3 v = cam->WorldToViewportPoint(p);
        // The way back scales x and y by the depth, so the points are chosen in front of the
        // camera, where the round trip is defined.
        ASSERT_GT(v.z, 0.0f);
        ExpectVecNear(cam->ViewportToWorldPoint(v), p, 2e-4f);
        Vector3 s = cam->WorldToScreenPoint(p);
        ExpectVecNear(cam->ScreenToWorldPoint(s), p, 2e-4f);
        ExpectVecNear(cam->ScreenToViewportPoint(s), v, 1e-5f);
    }
}

TEST_F(CameraTest, ScreenPointsAreMeasuredInThePixelsOfTheViewportRect) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    ExpectVecNear(cam->ViewportToScreenPoint({1, 1, 2}), {2640, 1200, 2});
    // The rect is in fractions of the screen: x covers pixels 1320 to 2640 and y covers 300 to
    // 900. Both sides are halved, so the aspect stays 2.2.
    cam->rect = {0.5f, 0.25f, 0.5f, 0.5f};
    EXPECT_EQ(cam->pixelWidth(), 1320);
    EXPECT_EQ(cam->pixelHeight(), 600);
    EXPECT_NEAR(cam->aspect(), 2.2f, 1e-5f);
    ExpectVecNear(cam->ViewportToScreenPoint({0, 0, 1}), {1320, 300, 1});
    // The offset of the rect comes off first: (1980 - 1320) / 1320 and (600 - 300) / 600 are both
    // 0.5.
    ExpectVecNear(cam->ScreenToViewportPoint({1980, 600, 1}), {0.5f, 0.5f, 1});
}

TEST_F(CameraTest, ScreenSizeChangesAreFollowed) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Screen::width = 800;
    Screen::height = 600;
    EXPECT_EQ(cam->pixelWidth(), 800);
    EXPECT_NEAR(cam->aspect(), 800.0f / 600.0f, 1e-6f);
    // An aspect set by hand wins over the one derived from the pixel size until ResetAspect drops
    // it.
    cam->SetAspect(2.0f);
    EXPECT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_NEAR(cam->aspect(), 800.0f / 600.0f, 1e-6f);
}

TEST_F(CameraTest, TargetTextureReplacesTheScreenSize) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_EQ(cam->pixelHeight(), 128);
    ExpectVecNear(cam->ViewportToScreenPoint({1, 1, 0}), {256, 128, 0});
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughTheWorldPointThere) {
    Camera* cam = MakeCamera({1, 2.5f, -4}, {30, 15, 0});
    const Vector3 target{0.7f, 0.3f, 1.1f};
    Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
    // The dot product is the distance along the ray to the point nearest the target, which holds
    // only for a direction of length 1. If the ray misses, GetPoint gives that nearest point and
    // the comparison fails.
    float along = Vector3::Dot(target - ray.origin, ray.direction);
    ExpectVecNear(ray.GetPoint(along), target, 2e-4f);
    // It starts on the near plane, in front of the camera.
    EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, RayThroughTheViewportCentreIsTheForwardAxis) {
    Camera* cam = MakeCamera({0, 2.2f, -3.5f}, {25, 0, 0});
    Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectVecNear(ray.direction, cam->transform()->forward());
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithViewportConversion) {
    Camera* cam = MakeCamera({0.5f, 1, -2}, {10, 20, 0});
    // The product applies right to left: world to view first, then view to clip space.
    const Matrix4x4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix();
    const Vector3 p{0.2f, 0.6f, 1.5f};
    // The point comes back divided by w, with x and y from -1 to 1 inside the view; (ndc + 1) / 2
    // turns that into viewport 0 to 1.
    Vector3 ndc = clip.MultiplyPoint(p);
    Vector3 v = cam->WorldToViewportPoint(p);
    EXPECT_NEAR((ndc.x + 1) * 0.5f, v.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f, v.y, 1e-4f);
    // Near maps to -1 and far to +1 in depth.
    Vector3 onNear = clip.MultiplyPoint(cam->ViewportToWorldPoint({0.5f, 0.5f, cam->nearClipPlane}));
    Vector3 onFar = clip.MultiplyPoint(cam->ViewportToWorldPoint({0.5f, 0.5f, cam->farClipPlane}));
    EXPECT_NEAR(onNear.z, -1.0f, 1e-3f);
    EXPECT_NEAR(onFar.z, 1.0f, 1e-3f);
}

TEST_F(CameraTest, ScaledCameraObjectDoesNotStretchTheView) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Only position and rotation may enter the view matrix. With the scale of 3 included, the
    // point at depth 2 would read as 2/3.
    cam->transform()->SetLocalScale({3, 3, 3});
    ExpectVecNear(cam->WorldToViewportPoint({0, 0, 2}), {0.5f, 0.5f, 2});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other->gameObject()->tag = "MainCamera"; // the tag counts at the time of asking
    EXPECT_EQ(Camera::main(), other);
    // No candidate is left after this: first is disabled, second sits on an inactive object and
    // other is gone.
    DestroyImmediate(other->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasAreEnabledOnesInDepthOrder) {
    Camera* a = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* b = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* c = MakeCamera({0, 0, 0}, {0, 0, 0});
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    // Lowest depth comes first; a and c tie at 2 and keep the order in which they were created.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
    a->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c}));
    EXPECT_EQ(Camera::allCamerasCount(), 2);
}
