// The pictures of the game's scenes are painted when a renderer first draws
// them, from a size promised when the scene was built; painted, each must be
// what it promised and show something.
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "tests/game/shell/SaveFolder.h"
#include <set>

namespace {
class ScenePicturesTest : public SaveFolderTest {
protected:
    void Check(const std::shared_ptr<const Bitmap>& picture) {
        if (!picture || !seen.insert(picture.get()).second) return;
        SCOPED_TRACE(picture->name);
        const std::vector<uint8_t>& pixels = picture->Pixels();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(picture->width) * picture->height * 4);
        size_t ink = 0;
        for (size_t i = 3; i < pixels.size(); i += 4)
            ink += pixels[i] > 0;
        // A picture painted at another size than promised comes out blank.
        EXPECT_GT(ink, pixels.size() / 4 / 100);
    }
    std::set<const Bitmap*> seen;
};
} // namespace

TEST_F(ScenePicturesTest, EveryPictureAScenePromisesPaintsAtThatSizeAndShowsSomething) {
    RegisterContent();
    for (const char* scene : {"Start", "SelectGame", "NeedCat", "Sandbox", "Build"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        Frames(2);
        for (Image* image : FindObjectsOfType<Image>(true))
            if (image->sprite) Check(image->sprite->bitmap);
        for (Renderer* renderer : FindObjectsOfType<Renderer>(true))
            for (const MaterialPtr& material : renderer->materials)
                if (material) Check(material->mainTexture);
    }
    EXPECT_GT(seen.size(), 20u);
}
