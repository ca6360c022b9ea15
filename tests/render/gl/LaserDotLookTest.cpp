// The laser dot as a player sees it in the first level: on the rug and on the
// orange cushion, from every camera, a saturated red core of at least 2% of the
// view's height (the core of a sphere of 3 cm was a speck of half a percent,
// and on the cushion, which the laser passed through, a pale glow without red).
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowSprite.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/render/gl/GlTestSupport.h"
#include <algorithm>

namespace {
constexpr int kViewWidth = 660, kViewHeight = 300;

// Red of the dot's core or of its darker rim: strong red, little green or blue.
bool SaturatedRed(const Color& c) {
    return c.r > 0.35f && c.g < 0.45f * c.r && c.b < 0.45f * c.r;
}

class LaserDotLookTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        Screen::SetResolution(kViewWidth, kViewHeight);
        target.Destroy();
        std::string error;
        ASSERT_TRUE(target.Create(kViewWidth, kViewHeight, 0, error)) << error;
        renderer->SetSurface(target.drawFramebuffer(), kViewWidth, kViewHeight);
        RegisterContent();
    }
    // The height in pixels of the saturated red in the dot's screen column, within
    // a tenth of the view of its centre (its hot centre itself is lighter).
    static int RedHeightAround(const Bitmap& picture, const Vector3& screen) {
        const int cx = static_cast<int>(screen.x), cy = static_cast<int>(screen.y);
        const int reach = kViewHeight / 10;
        int top = -1, bottom = -1;
        for (int y = std::max(0, cy - reach); y < std::min(kViewHeight, cy + reach); ++y)
            if (SaturatedRed(PixelAt(picture, cx, y))) {
                if (bottom < 0) bottom = y;
                top = y;
            }
        return bottom < 0 ? 0 : top - bottom + 1;
    }
};

TEST_F(LaserDotLookTest, TheDotIsARedCoreOfAtLeastTwoPercentOfTheViewOnTheRugAndTheCushionFromEveryCamera) {
    ASSERT_TRUE(engine().LoadSceneNow("NeedCat"));
    engine().Frame(1.0f / 60.0f);
    player::CameraManage* laser = player::CameraManage::Instance.get();
    ASSERT_NE(laser, nullptr);
    GameObject* dot = laser->redDot.get();
    ASSERT_NE(dot, nullptr);
    laser->SetDot(true);
    Transform* cushion = GameObject::Find("target")->transform();
    struct Spot {
        const char* where;
        Vector3 aim; // a point the laser is aimed at; the dot lands where the ray meets the scene
    };
    const Spot spots[] = {{"the rug", {-0.5f, 0.0f, 0.55f}},
                          {"the cushion", cushion->position() + Vector3(0.1f, 0.0f, -0.08f)}};
    for (size_t c = 0; c < laser->cameras.size(); ++c) {
        for (const Spot& spot : spots) {
            SCOPED_TRACE(::testing::Message() << spot.where << " from camera " << c);
            Camera* view = laser->cam.get();
            const Transform* pose = laser->cameras[c]->transform();
            view->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
            const Vector3 from = view->transform()->position();
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(from, (spot.aim - from).normalized(), hit, 100.0f,
                                         ~LayerMask::GetMask({"Dot", "SP2Wall"})));
            if (spot.where == std::string("the cushion")) {
                EXPECT_GT(hit.point.y, 0.05f) << "the laser lands on the cushion's top";
            }
            dot->transform()->SetPosition(hit.point);
            const Vector3 screen = view->WorldToScreenPoint(hit.point);
            if (screen.z <= 0.0f || screen.x < 0 || screen.y < 0 || screen.x >= kViewWidth ||
                screen.y >= kViewHeight)
                continue; // out of this camera's view
            // The camera's own picture: the guide card and the display are not the point here.
            engine().Frame(1.0f / 60.0f);
            Bitmap picture;
            ASSERT_TRUE(renderer->RenderCameraToBitmap(*view, kViewWidth, kViewHeight, picture));
            EXPECT_GE(RedHeightAround(picture, screen), static_cast<int>(0.02f * kViewHeight));
        }
    }
}

TEST_F(LaserDotLookTest, AMovingSpriteLeavesAShortFadingTrailAndAJumpLeavesNone) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->transform()->SetPosition({0, 0, -3});
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color(0.9f, 0.85f, 0.75f);
    GameObject* go = GameObject::Create("Ray");
    auto* sprite = go->AddComponent<GlowSprite>();
    sprite->coreRadius = 0.04f;
    sprite->trailSeconds = 0.2f;
    // Left to right across the view in a tenth of a second.
    for (int i = 0; i <= 6; ++i) {
        go->transform()->SetPosition({-0.3f + 0.1f * static_cast<float>(i), 0, 0});
        engine().Frame(1.0f / 60.0f);
    }
    Bitmap picture = Draw();
    const Vector3 behind = camera->WorldToScreenPoint({0.1f, 0, 0});
    const Vector3 ahead = camera->WorldToScreenPoint({0.6f, 0, 0});
    const Color background = PixelAt(picture, static_cast<int>(ahead.x), static_cast<int>(ahead.y));
    const Color trail = PixelAt(picture, static_cast<int>(behind.x), static_cast<int>(behind.y));
    EXPECT_GT(trail.r - trail.g, background.r - background.g + 0.2f) << "red behind the dot";
    ASSERT_GE(sprite->trail().size(), 2u);

    // A jump (a camera switch) is not a movement: the trail starts again.
    go->transform()->SetPosition({0.3f, 2.0f, 0});
    engine().Frame(1.0f / 60.0f);
    EXPECT_EQ(sprite->trail().size(), 1u);
    // At rest, it fades: after the trail's time only the latest point is left.
    for (int i = 0; i < 20; ++i)
        engine().Frame(1.0f / 60.0f);
    EXPECT_EQ(sprite->trail().size(), 1u);
}
} // namespace
