// The palette table that the builder and the importer share: its order is part of
// every shared level text, and every template must be placeable and selectable.
#include "content/build/BuildPalette.h"
#include "content/build/TemplateRoom.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/Build/BuilderPickShape.h"
#include "game/Build/ObjectRecord.h"
#include "tests/support/EngineFixture.h"
#include <string>
#include <vector>

namespace {

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const PaletteEntry& entry : BuildPalette::Entries())
        names.push_back(entry.name);
    return names;
}

// The importer's sorting: first match of "Finish", "Fish", "camera-setting" on a copy's name.
std::string SortedAs(const std::string& copyName) {
    for (const char* kind : {"Finish", "Fish", "camera-setting"})
        if (copyName.find(kind) != std::string::npos) return kind;
    return "";
}

class BuildPaletteTest : public EngineTest {};

TEST_F(BuildPaletteTest, OrderIsFixedBecauseItIsPartOfEverySharedLevel) {
    const std::vector<std::string> expected = {
        "Box",   "LowTable", "Table",     "Chair",        "Sofa", "Cushion", "Bookshelf",
        "Plant", "Ball",     "WaterBowl", "CardboardBox", "Fish", "Finish",  "camera-setting"};
    EXPECT_EQ(Names(), expected);
    EXPECT_LE(BuildPalette::Entries().size(), static_cast<size_t>(PALETTE_CAPACITY));
    EXPECT_EQ(BuildPalette::Templates().size(), BuildPalette::Entries().size());
    EXPECT_EQ(BuildPalette::Icons(64).size(), BuildPalette::Entries().size());
}

TEST_F(BuildPaletteTest, OnlyThePickupTheFinishAndTheCameraPoseAreSortedByTheImporter) {
    for (const Prefab& prefab : BuildPalette::Templates()) {
        GameObject* copy = Instantiate(prefab);
        const std::string kind = SortedAs(copy->name);
        if (prefab.name == "Fish" || prefab.name == "Finish" || prefab.name == "camera-setting")
            EXPECT_EQ(kind, prefab.name);
        else
            EXPECT_EQ(kind, "") << copy->name;
    }
}

TEST_F(BuildPaletteTest, EveryTemplateIsUnscaledSelectableByItsRootAndVisible) {
    for (const Prefab& prefab : BuildPalette::Templates()) {
        GameObject* copy = Instantiate(prefab);
        SCOPED_TRACE(copy->name);
        EXPECT_EQ(copy->transform()->localScale(), Vector3::one());
        // The colliders are the root's own, but for a shape that only helps the
        // builder's pointer: the selection ray's hit is the placed object itself.
        EXPECT_NE(copy->GetComponent<Collider>(), nullptr);
        for (Collider* shape : copy->GetComponentsInChildren<Collider>())
            EXPECT_TRUE(shape->gameObject() == copy || shape->GetComponent<BuilderPickShape>())
                << shape->gameObject()->name;
        EXPECT_FALSE(copy->GetComponentsInChildren<Renderer>().empty());
        EXPECT_FALSE(copy->CompareTag("block")) << "only the cat's root may be tagged block";
    }
}

TEST_F(BuildPaletteTest, TheTableIsOneHighBlockTheCatCanJumpOnto) {
    GameObject* table = Instantiate(BuildPalette::Templates()[2]);
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(table->CompareTag("High"));
    const Renderer* look = table->GetComponent<Renderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_NEAR(look->bounds().min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(look->bounds().size().y, 0.75f, 1e-4f);
}

TEST_F(BuildPaletteTest, TemplateRoomHasFloorUnderfootAndKeepsAFlyerInside) {
    TemplateRoom::Build();
    engine.Frame(1.0f / 60.0f);
    RaycastHit hit;
    // Straight down in the middle: the rug, tagged for the climb rays.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 2, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->gameObject()->tag, "Floor");
    // Near a wall, beside the rug: the foot ground.
    ASSERT_TRUE(Physics::Raycast(Vector3(2.8f, 2, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->gameObject()->tag, "block");
    // Above the walls the pointer ray passes the fence, while a body does not.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 3.5f, 0), Vector3(1, 0, 0), hit));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 3.5f, 0), Vector3(1, 0, 0), hit, 10.0f, ~0u));
}
} // namespace
