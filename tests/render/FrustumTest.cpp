/*
 * Checks the visibility test of a Frustum built from a camera's projection times view matrix, and
 * the sRGB to linear conversion of ColorSpace in both directions.
 */
#include "engine/render/Frustum.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorSpace.h"
#include "tests/render/RenderTestSupport.h"

namespace {
using FrustumTest = RenderModelTest;
}

TEST_F(FrustumTest, KeepsWhatTheCameraSeesAndDropsTheRest) {
    GameObject* go = GameObject::Create("cam");
    go->transform()->SetPosition({0, 2, -4});
    go->transform()->SetEulerAngles({20, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->farClipPlane = 50;
    const Frustum f = Frustum::FromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // The centre of the straddling box is about 6.3 deep, where the left edge of the view lies
    // near x = -8.0, so a box around x = -7.5 crosses it. The box around the camera must be kept
    // although its centre is not in front of the near plane.
    const Case cases[] = {
        {"ahead", Bounds({0, 0, 2}, {1, 1, 1}), true},
        {"behind", Bounds({0, 2, -8}, {1, 1, 1}), false},
        {"far left", Bounds({-40, 0, 2}, {1, 1, 1}), false},
        {"beyond far plane", Bounds({0, 0, 80}, {1, 1, 1}), false},
        {"straddling the left edge", Bounds({-7.5f, 0, 2}, {4, 1, 1}), true},
        {"around the camera", Bounds({0, 2, -4}, {20, 20, 20}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.Intersects(c.box), c.visible) << c.what;
}

TEST(ColorSpaceTest, ConvertsBetweenSrgbAndLinearAndBack) {
    struct Case {
        float srgb, linear;
    };
    // 0.04045 is where the sRGB curve passes from its straight part to the power part: 0.04045 /
    // 12.92 = 0.0031308.
    const Case cases[] = {
        {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.214041f}, {0.04045f, 0.0031308f}, {0.8f, 0.603827f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ColorSpace::SrgbToLinear(c.srgb), c.linear, 1e-5f) << c.srgb;
        EXPECT_NEAR(ColorSpace::LinearToSrgb(c.linear), c.srgb, 1e-5f) << c.linear;
    }
    // Alpha is coverage, not light, and passes through unchanged.
    EXPECT_EQ(ColorSpace::ToLinear({0.5f, 0.5f, 0.5f, 0.5f}).a, 0.5f);
}
