/*
 * Request queues level and scene pairs on the engine service, and FrameEnd works through them in
 * one go after the waiting frame. Each scene is loaded, drawn through its first camera and stored
 * in ImageCache, then the starting scene is loaded again. Once gBaked is set, further requests are
 * turned away until Reset.
 */
#include "game/UIManage/LevelPictureBaker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/UIManage/ImageCache.h"
#include <functional>
#include <memory>

namespace {
bool gBaked = false;

// Depth first, a parent before its children. An inactive object ends the search of its whole
// subtree, while a disabled camera does not stop the search below it.
Camera* FirstCameraUnder(Transform* t) {
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (auto* cam = t->gameObject()->GetComponent<Camera>())
        if (cam->enabled()) return cam;
    for (Transform* child : t->children())
        if (Camera* found = FirstCameraUnder(child)) return found;
    return nullptr;
}
} // namespace

void LevelPictureBaker::Request(std::vector<std::pair<int, std::string>> levels) {
    if (gBaked) return;
    LevelPictureBaker& baker = Engine::Current().Service<LevelPictureBaker>();
    baker._pending = std::move(levels);
    // The screen that asked is drawn once with its cards before the scenes are built.
    baker._framesToWait = 1;
}

void LevelPictureBaker::Reset() {
    gBaked = false;
}

Camera* LevelPictureBaker::FirstCamera() {
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (Camera* cam = FirstCameraUnder(root->transform())) return cam;
    return nullptr;
}

void LevelPictureBaker::FrameEnd() {
    if (_pending.empty() || gBaked) return;
    if (_framesToWait > 0) {
        --_framesToWait;
        return;
    }
    std::vector<std::pair<int, std::string>> levels;
    levels.swap(_pending);
    // The queue is already emptied here, so without a renderer this request is dropped, but gBaked
    // stays false and a later Request is still accepted.
    if (!Graphics::available()) return;
    gBaked = true;
    Engine& engine = Engine::Current();
    const std::string returnTo = engine.activeScene().name;
    // A level scene may pause the game as it is built (a beginner guide on the
    // first visit); the menu it was built from must keep running.
    const float timeScale = Time::timeScale;
    int drawn = 0;
    for (const auto& [level, scene] : levels) {
        if (!SceneManager::IsRegistered(scene) || !engine.LoadSceneNow(scene)) continue;
        Camera* camera = FirstCamera();
        Bitmap picture;
        if (!camera || !Graphics::RenderCameraToBitmap(*camera, kWidth, kHeight, picture)) continue;
        picture.name = "level-picture-" + std::to_string(level);
        if (ImageCache::Instance) {
            ImageCache::Instance->Store(level, Sprite::Create(std::make_shared<Bitmap>(std::move(picture))));
            ++drawn;
        }
    }
    // The count can be 0 although a scene was loaded, for example one without a camera; the name
    // check then still brings the starting scene back.
    if (drawn > 0 || engine.activeScene().name != returnTo) engine.LoadSceneNow(returnTo);
    Time::timeScale = timeScale;
    Log::Info(Str("Level pictures: ", drawn, " drawn from their scenes"));
}
