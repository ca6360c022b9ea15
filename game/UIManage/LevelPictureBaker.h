#pragma once
// Renders each level's picture from the first camera of its own scene, once per
// run, where a renderer is at hand. Not before the screen that asked has been
// drawn once (so the first picture a page shows never waits for it), between
// two frames it builds every level scene in turn (only built: no level runs a
// frame), draws its first camera into a picture for the picture cache, and then
// builds the scene it started from again. Headless nothing is drawn and the
// drawn cards stay.
//
//   LevelPictureBaker::Request({{0, "NeedCat"}, {1, "CatBox"}});
#include "engine/core/EngineService.h"
#include <string>
#include <utility>
#include <vector>

class Camera;

class LevelPictureBaker : public EngineService {
public:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 280;

    // Level numbers with their scene names; levels whose scene does not exist
    // yet are skipped. Later requests in the same run are ignored.
    static void Request(std::vector<std::pair<int, std::string>> levels);
    // Forgets that the pictures were made (tests; a new catalogue).
    static void Reset();

    void FrameEnd() override;

    // The camera a level's picture is taken from: the first one in the active
    // scene's hierarchy order.
    static Camera* FirstCamera();

private:
    std::vector<std::pair<int, std::string>> _pending;
    int _framesToWait = 0;
};
