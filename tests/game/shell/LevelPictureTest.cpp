#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/UIManage/ImageCache.h"
#include "game/UIManage/LevelPictureBaker.h"
#include "tests/support/EngineFixture.h"

namespace {
class LevelPictureTest : public EngineTest {
protected:
    void SetUp() override {
        LevelPictureBaker::Reset();
        SceneManager::RegisterScene("LevelPictureTest.Menu", [](Scene&) {
            GameObject::Create("Menu");
            if (!ImageCache::Instance) GameObject::Create("ImageCache")->AddComponent<ImageCache>();
            LevelPictureBaker::Request({{0, "LevelPictureTest.Room"}, {1, "LevelPictureTest.NotBuiltYet"}});
        });
        SceneManager::RegisterScene("LevelPictureTest.Room", [](Scene&) {
            GameObject* rig = GameObject::Create("Rig");
            // Camera0 hangs under Rig while Camera1 is a root object, so a search that looked at
            // root objects alone would pick the wrong one.
            GameObject::Create("Camera0", rig->transform())->AddComponent<Camera>();
            GameObject::Create("Camera1")->AddComponent<Camera>();
            Time::timeScale = 0.0f; // as a level's beginner guide does on the first visit
        });
    }
    // The time scale, the backend and the baker's state are static and would carry over into the
    // next test.
    void TearDown() override {
        Time::timeScale = 1.0f;
        Graphics::ResetBackend();
        LevelPictureBaker::Reset();
    }
};

TEST_F(LevelPictureTest, EachExistingLevelIsDrawnFromItsFirstCameraAndTheMenuComesBack) {
    std::vector<std::string> drawnFrom;
    // The callback writes to drawnFrom, a local of this test, so the backend must not draw once
    // the test has ended; TearDown takes it out.
    Graphics::InstallBackend({[&](Camera& camera, int w, int h, Bitmap& out) {
        drawnFrom.push_back(camera.gameObject()->name);
        out = Bitmap("drawn", w, h);
        return true;
    }});
    ASSERT_TRUE(engine.LoadSceneNow("LevelPictureTest.Menu"));
    GameObject* menu = GameObject::Find("Menu");
    Frames(1);
    EXPECT_TRUE(drawnFrom.empty()) << "the first frame of the menu waits for no level";
    EXPECT_EQ(GameObject::Find("Menu"), menu);
    // This one frame covers the whole round: the room is built and drawn, and the menu is built
    // again.
    Frames(1);
    EXPECT_EQ(drawnFrom, std::vector<std::string>{"Camera0"});
    ASSERT_NE(ImageCache::Instance->Picture(0), nullptr);
    EXPECT_EQ(ImageCache::Instance->Picture(0)->bitmap->width, LevelPictureBaker::kWidth);
    EXPECT_EQ(ImageCache::Instance->Picture(1), nullptr) << "no scene, no picture: the card stays";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelPictureTest.Menu");
    // Only the presence of a menu is checked, since the rebuilt one is a new object and the
    // earlier pointer no longer applies.
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f) << "a level that pauses as it is built does not freeze the menu";

    // Once per run: the menu built again does not start another round.
    SceneManager::LoadScene("LevelPictureTest.Menu");
    Frames(2);
    EXPECT_EQ(drawnFrom.size(), 1u);
}

TEST_F(LevelPictureTest, WithoutARendererNothingIsBuiltOrDrawn) {
    ASSERT_TRUE(engine.LoadSceneNow("LevelPictureTest.Menu"));
    GameObject* menu = GameObject::Find("Menu");
    Frames(2);
    // The same address after two frames shows that the menu object was not replaced, in contrast
    // to the round with a backend.
    EXPECT_EQ(GameObject::Find("Menu"), menu) << "the menu was not rebuilt";
    EXPECT_EQ(ImageCache::Instance->Picture(0), nullptr);
}
} // namespace
