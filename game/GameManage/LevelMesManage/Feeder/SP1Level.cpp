/*
 * Runs free play by polling: each Update calls Build and then checks the board, the feeder and the
 * doll in turn. The door works on the shared stopwatch and the feeder on its own, so neither
 * delays the other. Interest is compared by object name through FeederRules, and play requests
 * reach the cat through its playState.
 */
#include "game/GameManage/LevelMesManage/Feeder/SP1Level.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/GameManage/LevelMesManage/Feeder/CatInterest.h"

void SP1Level::Start() {
    OnStart();
    if (cat) {
        _catAttention = cat->GetComponentInChildren<Cat::CatAttention>();
        _catController = cat->GetComponent<Cat::CatController>();
    }
    if (!_catAttention || !_catController)
        Log::Error("SP1Level: the cat has no CatAttention or CatController; its interest is not followed.");
}

void SP1Level::Update() {
    Build();
    ShootBoard();
    CatNear();
    ClapMonitoringDoll();
}

void SP1Level::AskToPlay() {
    if (Cat::CatController* brain = _catController.get()) brain->playState = kPlayThenWait;
}

void SP1Level::ShootBoard() {
    // A missing dot or board counts as infinitely far and ends here, before the stopwatch is
    // asked.
    if (FeederRules::Distance(redDot.get(), panelBoard.get()) >= kBoardReach) return;
    if (!Timer(kToggleSeconds)) return;
    _openDoor = !_openDoor;
    if (Animator* animator = door.get()) animator->SetBool("isOpen", _openDoor);
    Log::Info(_openDoor ? "The board opens the door." : "The board closes the door.");
    // Restarts the wait, so a dot left on the board toggles the door again only after another full
    // second.
    timer = 0.0f;
}

void SP1Level::CatNear() {
    const std::string interest = FeederRules::InterestName(_catAttention.get());
    if (interest.empty()) return;
    AskToPlay();
    if (!feeder || interest != feeder->name) return;
    // Distance is tested first: the feeder's stopwatch is asked only while the cat is closer than
    // 0.5.
    if (FeederRules::Distance(cat.get(), feeder.get()) >= kFeederReach ||
        !Timer(kFeederSeconds, _feederTimer))
        return;
    if (GameObject* bowl = food.get())
        if (!bowl->activeSelf()) {
            // Reached only while the bowl is hidden, so one bowl is given and logged once.
            bowl->SetActive(true);
            Log::Info("The feeder gives food.");
        }
}

void SP1Level::ClapMonitoringDoll() {
    if (doll && FeederRules::InterestName(_catAttention.get()) == doll->name) AskToPlay();
}

int SP1Level::GoalEvent() {
    return 0;
}

int SP1Level::RestrictedEvent() {
    return 0;
}

void SP1Level::StarRating() {
    if (const Level::LevelPtr current = record()) current->gread = 3;
}

void SP1Level::LevelCompleted() {
    const Level::LevelPtr current = record();
    if (!current) return;
    current->isCompleted = true;
    LevelComment();
    StarRating();
}

// Free play has nothing to say and nothing to put back.
void SP1Level::LevelComment() {}
void SP1Level::Refash() {}
