/*
 * Draws small scenes through the real renderer and judges the result by single pixels. A test
 * builds a camera, lights and objects, calls Draw, which runs one engine frame and renders it into
 * the fixture's framebuffer, and compares the colour at the centre, at a fixed pixel or at a world
 * point projected by the camera. Surfaces are unlit where a plain colour is expected, so lighting
 * cannot shift it. Several tests draw twice with one thing changed in between, so that the
 * difference can be pinned on that change. The last test runs without a context and does not use
 * the fixture.
 */
#include "content/RenderKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "tests/render/gl/GlTestSupport.h"

namespace {
// The three channels differ, so a swapped channel would show. In 8 bits they are 51, 102 and 153,
// and the 1.5f / 255 tolerance used with them allows an error of one step.
constexpr Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};

// The builders return raw pointers to objects that the tests never delete. Use them only inside
// the test, since TearDown destroys the engine.
class GlRendererTest : public GlTest {
protected:
    Camera* MakeCamera(const Vector3& position, const Vector3& euler) {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->backgroundColor = kBackground;
        return cam;
    }
    Light* MakeSun(const Vector3& euler, float intensity = 1.0f) {
        GameObject* go = GameObject::Create("Sun");
        // No position is set: the light is described by its angles alone. A pitch of 60 gives the
        // direction (0, -0.87, 0.5), down and toward +z.
        go->transform()->SetEulerAngles(euler);
        auto* light = go->AddComponent<Light>();
        light->intensity = intensity;
        return light;
    }
    GameObject* MakeBox(const char* name, const Vector3& position, const Vector3& scale, const Color& color) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        ShowBox(go, Paint(name, color));
        return go;
    }
    static MaterialPtr Unlit(const Color& color) {
        auto m = Paint("unlit", color);
        m->unlit = true;
        return m;
    }
};
} // namespace

TEST_F(GlRendererTest, EmptyViewShowsTheCameraBackground) {
    MakeCamera({0, 0, 0}, {0, 0, 0});
    Bitmap b = Draw();
    ASSERT_EQ(b.width, kWidth);
    ASSERT_EQ(b.height, kHeight);
    ExpectColorNear(PixelAt(b, kWidth / 2, kHeight / 2), kBackground, 1.5f / 255, "centre");
    ExpectColorNear(PixelAt(b, 0, 0), kBackground, 1.5f / 255, "corner");
}

TEST_F(GlRendererTest, WithoutACameraTheSurfaceIsBlack) {
    Bitmap b = Draw();
    // The tolerance is zero because black is exactly 0 in each channel, with nothing to round.
    ExpectColorNear(PixelAt(b, kWidth / 2, kHeight / 2), Color::black(), 0.0f, "centre");
}

TEST_F(GlRendererTest, CameraViewportRectDrawsOnlyItsPart) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The left half of the 160 pixel surface ends at x = 80, and the samples at 40 and 120 sit in
    // the middle of either half. Outside the rect the surface must be black and not the camera's
    // background, so the clear has to keep to the rect too.
    cam->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    Bitmap b = Draw();
    ExpectColorNear(PixelAt(b, kWidth / 4, kHeight / 2), kBackground, 1.5f / 255, "inside the viewport");
    ExpectColorNear(PixelAt(b, kWidth * 3 / 4, kHeight / 2), Color::black(), 0.0f, "outside it");
}

TEST_F(GlRendererTest, MidGreyComesOutAsAuthoredThroughLinearLighting) {
    // An unlit surface goes sRGB -> linear -> sRGB: what was authored is what shows.
    MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject* quad = GameObject::Create("quad");
    quad->transform()->SetLocalScale({4, 4, 1});
    ShowMesh(quad, MeshPrimitives::UnitQuad(), Unlit({0.5f, 0.5f, 0.5f, 1}));
    Bitmap b = Draw();
    // A missing conversion would land far outside the tolerance: 0.5 decoded but not encoded again
    // would show as about 0.21, and encoded without being decoded first as about 0.74.
    ExpectColorNear(PixelAt(b, kWidth / 2, kHeight / 2), {0.5f, 0.5f, 0.5f, 1}, 3.0f / 255, "grey");
}

TEST_F(GlRendererTest, FrontFacesAreDrawnAndBackFacesCulledUnlessDoubleSided) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject* quad = GameObject::Create("quad");
    quad->transform()->SetLocalScale({4, 4, 1});
    MeshRenderer* r = ShowMesh(quad, MeshPrimitives::UnitQuad(), Unlit(Color::white()));
    struct Case {
        float yaw;
        bool doubleSided;
        bool visible;
    };
    // At yaw 0 the quad's front looks at the camera; at 180 its back does, which shows only when
    // double-sided. Yaw and the flag are both set in each round, so no case depends on the one
    // before it.
    const Case cases[] = {{0, false, true}, {180, false, false}, {180, true, true}};
    for (const Case& c : cases) {
        quad->transform()->SetEulerAngles({0, c.yaw, 0});
        r->material()->doubleSided = c.doubleSided;
        Bitmap b = Draw();
        const bool white = PixelAt(b, kWidth / 2, kHeight / 2) == Color::white();
        EXPECT_EQ(white, c.visible) << "yaw " << c.yaw << " double-sided " << c.doubleSided;
    }
}

TEST_F(GlRendererTest, MirroredObjectStillShowsItsOutside) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    // A scale of -1 on one axis reverses the winding of the triangles as seen on screen, so what
    // counts as a front face has to be reversed with it.
    GameObject* box = MakeBox("box", {0, 0, 0}, {-1, 1, 1}, Color::white());
    box->GetComponent<MeshRenderer>()->SetMaterial(Unlit(Color::white()));
    Bitmap b = Draw();
    EXPECT_EQ(PixelAt(b, kWidth / 2, kHeight / 2), Color::white());
}

TEST_F(GlRendererTest, FacesTowardTheSunAreBrighterThanFacesAway) {
    MakeCamera({2, 2, -3}, {30, -33, 0}); // sees the box's top, front and right face
    MakeSun({60, 0, 0});                  // from above and behind the camera
    RenderSettings::ambientIntensity = 0.3f;
    GameObject* box = MakeBox("box", {0, 0, 0}, {1, 1, 1}, {0.8f, 0.8f, 0.8f, 1});
    Camera* cam = Camera::main();
    Bitmap b = Draw();
    // Projects a world point and reads the pixel under it from the picture already drawn. Screen
    // points and PixelAt both count y from the bottom, so no flip is needed here.
    auto at = [&](const Vector3& world) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return Luma(PixelAt(b, static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    // Measured against the face normals, the light direction (0, -0.87, 0.5) gives about 0.87 for
    // the top, 0.5 for the front and 0 for the right, which is left with ambient light alone.
    const float top = at({0, 0.5f, 0}), front = at({0, 0, -0.5f}), right = at({0.5f, 0, 0});
    EXPECT_GT(top, front) << "the sun is high: the top takes most light";
    EXPECT_GT(front, right) << "the right face is side-on to the sun";
    (void)box;
}

TEST_F(GlRendererTest, RaisedBoxCastsItsShadowAlongTheLight) {
    Camera* cam = MakeCamera({0, 6, 0}, {90, 0, 0}); // looking straight down
    MakeSun({60, 0, 0});                             // slanting toward +z
    RenderSettings::shadowStrength = 1.0f;
    // The floor is 0.1 thick and centred at -0.05, so its top lies at y = 0, the height of the
    // points sampled below.
    MakeBox("floor", {0, -0.05f, 0}, {20, 0.1f, 20}, {0.8f, 0.8f, 0.8f, 1});
    MakeBox("shelf", {0, 1.5f, 0}, {1, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1});
    Bitmap b = Draw();
    auto at = [&](const Vector3& world) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return Luma(PixelAt(b, static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    // The shadow lands 1.5 * tan(30 deg) = 0.87 m toward +z, beside the shelf as seen from above.
    const float shadowed = at({0, 0, 1.0f}), lit = at({0, 0, -1.6f}), side = at({1.6f, 0, 1.0f});
    // The shelf reaches 0.5 to either side, so its shadow covers z from about 0.4 to 1.4 and the
    // sample at 1.0 is well inside. The lit sample lies on the opposite side of the shelf, and
    // side shares the shadow's z but is clear of it in x.
    EXPECT_LT(shadowed, lit * 0.75f);
    EXPECT_NEAR(side, lit, 0.05f) << "the floor beside the shadow is lit as anywhere else";
}

TEST_F(GlRendererTest, ObjectsLeftOutOfTheCullingMaskAreNotDrawn) {
    Camera* cam = MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject* box = MakeBox("box", {0, 0, 0}, {1, 1, 1}, Color::white());
    box->GetComponent<MeshRenderer>()->SetMaterial(Unlit(Color::white()));
    box->layer = 5;
    // Clears bit 5 alone, the bit of the box's layer. The second draw, with the full mask, shows
    // that the box was in view all along, so its absence in the first is due to the mask.
    cam->cullingMask = ~(1u << 5);
    ExpectColorNear(PixelAt(Draw(), kWidth / 2, kHeight / 2), kBackground, 1.5f / 255, "culled");
    cam->cullingMask = LayerMask::Everything;
    EXPECT_EQ(PixelAt(Draw(), kWidth / 2, kHeight / 2), Color::white());
}

TEST_F(GlRendererTest, TransparentSurfaceBlendsOverWhatIsBehind) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject* back = GameObject::Create("back");
    back->transform()->SetPosition({0, 0, 1});
    back->transform()->SetLocalScale({8, 8, 1});
    ShowMesh(back, MeshPrimitives::UnitQuad(), Unlit(Color::white()));
    GameObject* front = GameObject::Create("front");
    front->transform()->SetLocalScale({8, 8, 1});
    auto glass = Unlit({1, 0, 0, 0.5f});
    glass->renderMode = Material::RenderMode::Transparent;
    ShowMesh(front, MeshPrimitives::UnitQuad(), glass);
    Bitmap b = Draw();
    const Color c = PixelAt(b, kWidth / 2, kHeight / 2);
    // Half red over white gives 0.5 * 1 + 0.5 * 1 = 1 in red and 0.5 * 0 + 0.5 * 1 = 0.5 in green
    // and blue. That is a blend of the stored sRGB values; blending in linear light would show
    // about 0.74 instead.
    EXPECT_NEAR(c.r, 1.0f, 2.0f / 255);
    EXPECT_NEAR(c.g, 0.5f, 3.0f / 255);
    EXPECT_NEAR(c.b, 0.5f, 3.0f / 255);
}

TEST_F(GlRendererTest, ExtraMaterialLaysAHighlightOverTheObject) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject* box = MakeBox("box", {0, 0, 0}, {1, 1, 1}, Color::white());
    MeshRenderer* r = box->GetComponent<MeshRenderer>();
    r->SetMaterial(Unlit(Color::blue()));
    const Color plain = PixelAt(Draw(), kWidth / 2, kHeight / 2);
    auto highlight = Unlit({1, 1, 0, 0.5f});
    highlight->renderMode = Material::RenderMode::Transparent;
    // The box's own material stays first in the list and the overlay is drawn on top of it.
    // Half-transparent yellow over blue works out at about 0.5 in each channel, hence red above
    // 0.4 and blue below 0.6.
    r->materials.push_back(highlight);
    const Color marked = PixelAt(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(plain.b, 1.0f, 1.0f / 255);
    EXPECT_GT(marked.r, 0.4f) << "the yellow overlay shows";
    EXPECT_LT(marked.b, 0.6f);
}

TEST_F(GlRendererTest, EmissiveGlowBrightensAroundTheDot) {
    Camera* cam = MakeCamera({0, 0, -3}, {0, 0, 0});
    // The usual background has 0.2 of red, which would spoil the exact zero expected without the
    // glow.
    cam->backgroundColor = Color::black();
    GameObject* dot = GameObject::Create("Ray");
    dot->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    auto red = Paint("laser", Color::red());
    red->emissiveColor = Color::red();
    red->emissiveIntensity = 2.0f;
    MeshRenderer* r = ShowMesh(dot, MeshPrimitives::UnitSphere(), red);
    Vector3 s = cam->WorldToScreenPoint({0.12f, 0, 0}); // just outside the sphere
    const float without = PixelAt(Draw(), static_cast<int>(s.x), static_cast<int>(s.y)).r;
    // Only the radius changes between the two draws and the sampled pixel is the same, so red
    // appearing there has to come from the glow. The material is edited after it has been drawn
    // once, so its values must be taken afresh for the next frame.
    r->material()->glowRadius = 0.3f;
    const float with = PixelAt(Draw(), static_cast<int>(s.x), static_cast<int>(s.y)).r;
    EXPECT_EQ(without, 0.0f);
    EXPECT_GT(with, 0.15f);
}

TEST_F(GlRendererTest, MeshRebuiltBetweenFramesIsUploadedAgain) {
    Camera* cam = MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject* go = GameObject::Create("cone");
    auto mesh = std::make_shared<Mesh>();
    mesh->MarkDynamic();
    // Rewrites the same Mesh object in place as a triangle centred on x. The renderer is given the
    // same pointer for both frames, so it has to notice changed content and not a new mesh.
    auto place = [&](float x) {
        mesh->SetPositions({{x - 0.3f, -0.3f, 0}, {x, 0.3f, 0}, {x + 0.3f, -0.3f, 0}});
        mesh->SetIndices({0, 1, 2});
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
    };
    place(-1);
    auto m = Unlit(Color::white());
    m->doubleSided = true;
    ShowMesh(go, mesh, m);
    // At y = -0.1 the triangle is 0.4 wide, so each point lies well inside it when it is on that
    // side. The points are worked out once, since the camera does not move.
    const Vector3 left = cam->WorldToScreenPoint({-1, -0.1f, 0}),
                  right = cam->WorldToScreenPoint({1, -0.1f, 0});
    Bitmap first = Draw();
    place(1);
    Bitmap second = Draw();
    EXPECT_EQ(PixelAt(first, static_cast<int>(left.x), static_cast<int>(left.y)), Color::white());
    EXPECT_NE(PixelAt(first, static_cast<int>(right.x), static_cast<int>(right.y)), Color::white());
    EXPECT_NE(PixelAt(second, static_cast<int>(left.x), static_cast<int>(left.y)), Color::white());
    EXPECT_EQ(PixelAt(second, static_cast<int>(right.x), static_cast<int>(right.y)), Color::white());
}

TEST_F(GlRendererTest, TexturesTileByTheMaterialsScale) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    // Left half black, right half white.
    auto halves = std::make_shared<Bitmap>("halves", 16, 1);
    // The condition groups as (i == 3 || x >= 8) ? 255 : 0, so alpha is 255 everywhere, while the
    // colour bytes are 0 for x below 8 and 255 from 8 on.
    for (int x = 0; x < 16; ++x)
        for (int i = 0; i < 4; ++i)
            halves->Pixel(x, 0)[i] = i == 3 || x >= 8 ? 255 : 0;
    GameObject* quad = GameObject::Create("quad");
    quad->transform()->SetLocalScale({4, 4, 1});
    auto m = Unlit(Color::white());
    m->mainTexture = halves;
    ShowMesh(quad, MeshPrimitives::UnitQuad(), m);
    Camera* cam = Camera::main();
    auto at = [&](const Bitmap& b, float x) {
        Vector3 s = cam->WorldToScreenPoint({x, 0, 0});
        return Luma(PixelAt(b, static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    // Sample well inside each band, away from the filtered edges.
    Bitmap once = Draw();
    // The quad spans x from -2 to 2, so -1.2 is at u = 0.2, in the black half, and 1.2 is at u =
    // 0.8, in the white one.
    EXPECT_LT(at(once, -1.2f), 0.1f);
    EXPECT_GT(at(once, 1.2f), 0.9f);
    m->textureScale = {2, 1}; // black, white, black, white across the quad
    Bitmap twice = Draw();
    // The scale doubles u: x = -0.6 gives 0.35 * 2 = 0.7, white, and x = 0.4 gives 0.6 * 2 = 1.2,
    // which wraps to 0.2 and is black again.
    EXPECT_LT(at(twice, -1.6f), 0.1f);
    EXPECT_GT(at(twice, -0.6f), 0.9f);
    EXPECT_LT(at(twice, 0.4f), 0.1f);
    EXPECT_GT(at(twice, 1.4f), 0.9f);
}

TEST_F(GlRendererTest, MeshWithBadIndicesIsSkippedNotDrawn) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions({{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}});
    // Only positions 0 to 2 exist, so index 9 points past them. A valid 0 1 2 would have covered
    // the centre in white, which is why background there shows that the mesh was skipped.
    mesh->SetIndices({0, 1, 9});
    ShowMesh(GameObject::Create("broken"), mesh, Unlit(Color::white()));
    Bitmap b = Draw();
    ExpectColorNear(PixelAt(b, kWidth / 2, kHeight / 2), kBackground, 1.5f / 255, "nothing drawn");
}

TEST_F(GlRendererTest, CameraPictureOnDemandHasTheAskedSizeAndLeavesTheCameraAsItWas) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Bitmap picture;
    ASSERT_TRUE(Graphics::available());
    ASSERT_TRUE(Graphics::RenderCameraToBitmap(*cam, 64, 32, picture));
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.height, 32);
    ExpectColorNear(PixelAt(picture, 10, 10), kBackground, 1.5f / 255, "background");
    // The camera had no target texture before the call and must have none after it, or its later
    // frames would go to that texture and miss the screen.
    EXPECT_EQ(cam->targetTexture, nullptr);
    EXPECT_FALSE(Graphics::RenderCameraToBitmap(*cam, 0, 32, picture));
}

TEST_F(GlRendererTest, CameraWithTargetTextureFillsItAndNotTheScreen) {
    Camera* onScreen = MakeCamera({0, 0, 0}, {0, 0, 0});
    onScreen->backgroundColor = Color::green();
    Camera* preview = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Both cameras look from the same place at an empty scene, so the background colour alone
    // tells which one drew where: green on the screen, kBackground in the 40 by 20 texture. One
    // Draw fills the texture once, which brings its version to 1.
    preview->targetTexture = std::make_shared<RenderTexture>(40, 20);
    Bitmap screen = Draw();
    ExpectColorNear(PixelAt(screen, 5, 5), Color::green(), 1.5f / 255, "screen shows the other camera");
    EXPECT_EQ(preview->targetTexture->pixels.width, 40);
    EXPECT_EQ(preview->targetTexture->version, 1u);
    ExpectColorNear(PixelAt(preview->targetTexture->pixels, 5, 5), kBackground, 1.5f / 255, "texture");
}

TEST(GlRendererWithoutContextTest, RendersNothingAndReportsNoBackend) {
    Engine engine;
    // The service is fetched but Initialise is never called on it, so ready() stays false for the
    // whole test.
    GlRenderer& renderer = engine.Service<GlRenderer>();
    EXPECT_FALSE(renderer.ready());
    renderer.RenderFrame(); // a renderer that never started draws nothing, and does not crash
    engine.renderingEnabled = true;
    engine.Frame(1.0f / 60.0f);
    Bitmap out;
    GameObject* go = GameObject::Create("cam");
    Camera* cam = go->AddComponent<Camera>();
    // The camera exists and 8 by 8 is a usable size, so the false comes from the renderer not
    // having been started.
    EXPECT_FALSE(renderer.RenderCameraToBitmap(*cam, 8, 8, out));
}
