/*
 * Checks on live engine objects that a placed object's record keeps the scale it was built with,
 * and that its object reference reads as null after destruction.
 */
#include "game/Build/ObjectProperties.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

class ObjectPropertiesTest : public EngineTest {};

TEST_F(ObjectPropertiesTest, ScaleFactorAppliesToTheScaleTheObjectHadWhenPlaced) {
    GameObject* box = GameObject::Create("box");
    box->transform()->SetLocalScale({2.0f, 0.5f, 2.0f});
    ObjectProperties record(box, 1.0f, 7, false);

    // Scaling twice must not compound.
    for (const float factor : {3.0f, 2.0f}) {
        record.ScaleFactor = factor;
        // Factor 3 gives (6, 1.5, 6), then factor 2 gives (4, 1, 4). Compounding would have ended
        // at (12, 3, 12).
        box->transform()->SetLocalScale(record.OriginalScale() * record.ScaleFactor);
    }

    EXPECT_EQ(record.SceneObject(), box);
    EXPECT_EQ(record.index(), 7);
    EXPECT_FALSE(record.isInterested);
    EXPECT_EQ(record.OriginalScale(), Vector3(2.0f, 0.5f, 2.0f));
    EXPECT_EQ(box->transform()->localScale(), Vector3(4.0f, 1.0f, 4.0f));
}

TEST_F(ObjectPropertiesTest, SceneObjectReadsAsNullOnceDestroyed) {
    GameObject* box = GameObject::Create("box");
    const ObjectProperties record(box, 1.0f, 0, true);
    Destroy(box);
    // The frame lets the destruction take effect; what the record returns before it is left open.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(record.SceneObject(), nullptr);
    EXPECT_TRUE(record.isInterested);
}
