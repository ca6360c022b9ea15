// The cat lab's driver: the body follows the driver's fields, and Space makes it
// jump for exactly one frame.
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatController.h"
#include "game/PlayerManage/inputSimulate.h"
#include "tests/support/EngineFixture.h"

namespace {
class CatLabTest : public EngineTest {};

TEST_F(CatLabTest, SpaceJumpsForOneFrameAndTheFieldsDriveTheBody) {
    RegisterContent();
    ASSERT_TRUE(engine.LoadSceneNow("CatLab"));
    Frames(2);
    auto* driver = FindObjectOfType<inputSimulate>();
    ASSERT_NE(driver, nullptr);
    Cat::CatAnimation* body = driver->catAnimation.get();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(FindObjectOfType<Cat::CatController>()->isActiveAndEnabled()) << "no brain in the lab";

    Input::Instance().KeyDown(KeyCode::Space);
    Frames(1);
    EXPECT_EQ(body->playerPosture, Cat::CatAnimation::PlayerPosture::Jump);
    Input::Instance().KeyUp(KeyCode::Space);
    Frames(1);
    EXPECT_EQ(body->playerPosture, Cat::CatAnimation::PlayerPosture::Stand);

    driver->_playerPosture = inputSimulate::PlayerPosture::PlayOnTar; // no posture of the body's own
    driver->_isAttention = true;
    Frames(1);
    EXPECT_EQ(static_cast<int>(body->playerPosture), 10);
    EXPECT_TRUE(body->isAttention);
}
} // namespace
