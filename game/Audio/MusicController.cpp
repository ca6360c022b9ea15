/*
 * Hands the scene's choice to the shared player, with a one-second fade.
 */
#include "game/Audio/MusicController.h"
#include "game/Audio/MusicManager.h"

void MusicController::Start() {
    MusicManager* music = MusicManager::Instance();
    if (state != 0)
        music->PlayFromTwoToThree(1.0f);
    else
        music->PlayFromZeroToOne(1.0f);
}
