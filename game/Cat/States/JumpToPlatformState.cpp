/*
 * Logs entry and exit and changes nothing else, neither pose nor movement request.
 */
#include "game/Cat/States/JumpToPlatformState.h"
#include "engine/core/Log.h"

namespace Cat::States {

void JumpToPlatformState::Enter() {
    Log::Info("Entering JumpToPlatform State.");
}

void JumpToPlatformState::Exit() {
    Log::Info("Exiting JumpToPlatform State.");
}

} // namespace Cat::States
