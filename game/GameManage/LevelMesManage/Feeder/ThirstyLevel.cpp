/*
 * Runs the thirsty cat's level as two threads that share the cat's current interest. The feeder is
 * worked from GoalEvent, in two timed stages that raise goalNum, and LevelCompleted waits for that
 * count to be 2. The hidden camera is handled from Update and does not touch goalNum; it sets
 * _isPlayDoll, which picks the grade and the closing comment. Start must run first, since it finds
 * the cat's components and jams the second camera.
 */
#include "game/GameManage/LevelMesManage/Feeder/ThirstyLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/Cat/InterestObject.h"
#include "game/GameManage/LevelMesManage/Feeder/CatInterest.h"
#include "game/GameManage/LevelMesManage/LevelLayoutManage.h"
#include "game/PlayerManage/CameraManage.h"
#include "game/UIAnimation/Celebrator.h"

void ThirstyLevel::Start() {
    if (cat) {
        _catAttention = cat->GetComponentInChildren<Cat::CatAttention>();
        _catController = cat->GetComponent<Cat::CatController>();
    }
    if (!_catAttention || !_catController)
        Log::Error(
            "ThirstyLevel: the cat has no CatAttention or CatController; its interest is not followed.");
    OnStart();
    _isPlayDoll = false;
    // Until the doll is found its camera shows only interference.
    if (player::CameraManage* laser = cameraManage.get())
        if (laser->cameras.size() > 1) laser->jammed = {laser->cameras[1]};
}

void ThirstyLevel::Update() {
    Build();
    SwitchCam();
    // The order matters for a doll that is both in `dolls` and the monitoring doll: PlayDoll asks
    // for the waiting pose, then ClapMonitoringDoll overwrites it with its own request.
    PlayDoll();
    ClapMonitoringDoll();
}

void ThirstyLevel::AskToPlay(int request) {
    if (Cat::CatController* brain = _catController.get()) brain->playState = request;
}

void ThirstyLevel::SwitchCam() {
    GameObject* picture = interferenceUI.get();
    player::CameraManage* laser = cameraManage.get();
    if (!picture || !laser) return;
    // The size is tested before indexing, so a scene with one camera keeps the picture hidden.
    const bool second =
        laser->cameras.size() > 1 && laser->currentCam && laser->currentCam.get() == laser->cameras[1].get();
    if (picture->activeSelf() != second) picture->SetActive(second);
}

void ThirstyLevel::PlayDoll() {
    const std::string interest = FeederRules::InterestName(_catAttention.get());
    if (interest.empty()) return;
    for (const Ref<GameObject>& doll : dolls)
        if (doll && doll->name == interest) AskToPlay(kWaitingPose);
}

void ThirstyLevel::ClapFeeder() {
    if (_isEating || !feeder || FeederRules::InterestName(_catAttention.get()) != feeder->name) return;
    AskToPlay(kPlayThenWait);
    if (FeederRules::Distance(cat.get(), feeder.get()) > kFeederReach) return;
    // Tells the two stages apart: false puts the food out, true makes the cat eat. With five
    // seconds per stage, food comes after five seconds by the feeder and eating after five more.
    const bool foodOut = _canEating;
    if (!Timer(kFeederSeconds)) return;
    if (!foodOut) {
        _canEating = true;
        GoalAchieved(0);
        ++goalNum;
        if (Cat::CatAttention* attention = _catAttention.get())
            if (attention->currentFocusedObject)
                attention->currentFocusedObject->baseInterestLevel = kFoodInterest;
        if (GameObject* bowl = food.get()) bowl->SetActive(true);
        Log::Info("The feeder gives food.");
    } else {
        GoalAchieved(1);
        _isEating = true;
        ++goalNum;
        Log::Info("The cat eats.");
    }
    // Both stages use the same stopwatch, so it is cleared to give the second its full wait.
    timer = 0.0f;
}

void ThirstyLevel::ClapMonitoringDoll() {
    GameObject* doll = monitoringDoll.get();
    if (!doll || FeederRules::InterestName(_catAttention.get()) != doll->name) return;
    AskToPlay(kPlayThenWait);
    // The flag makes the find happen once. A cat exactly 1.0 away is still too far, while at the
    // feeder exactly 0.5 is near enough.
    if (_isPlayDoll || FeederRules::Distance(cat.get(), doll) >= kDollReach) return;
    if (GameObject* picture = interferenceUI.get())
        if (Image* image = picture->GetComponent<Image>()) image->sprite = interferenceUIBefore;
    if (player::CameraManage* laser = cameraManage.get()) laser->jammed.clear();
    // The stored line has to change before ChangeGoalText, which copies it to the label.
    if (goals && goals->size() > 2) (*goals)[2] = kRevealedGoal;
    ChangeGoalText();
    GoalAchieved(2);
    _isPlayDoll = true;
    Log::Info("The hidden camera is found.");
}

void ThirstyLevel::ChangeGoalText() {
    Level::LevelLayoutManage* display = levelLayout.get();
    GameObject* box = display ? display->goalText.get() : nullptr;
    if (!box || !goals || goals->size() < 3) return;
    const auto& lines = box->transform()->children();
    // The third child is taken as the third goal's line, so a box with fewer children is left
    // alone.
    if (lines.size() < 3) return;
    if (Text* label = lines[2]->gameObject()->GetComponent<Text>()) label->text = (*goals)[2];
}

int ThirstyLevel::GoalEvent() {
    ClapFeeder();
    return goalNum;
}

int ThirstyLevel::RestrictedEvent() {
    return 0;
}

void ThirstyLevel::StarRating() {
    if (const Level::LevelPtr current = record()) current->gread = _isPlayDoll ? 3 : 2;
}

void ThirstyLevel::LevelCompleted() {
    if (goalNum != 2) return;
    const Level::LevelPtr current = record();
    if (!current) return;
    current->isCompleted = true;
    if (Celebrator* party = Celebrator::Instance.get()) party->Play();
    LevelComment();
    StarRating();
}

void ThirstyLevel::LevelComment() {
    const Level::LevelPtr current = record();
    if (!current) return;
    // passText[1] goes with the camera found, passText[0] without; if that entry is missing, the
    // comment stays unchanged.
    const size_t index = _isPlayDoll ? 1 : 0;
    if (current->passText.size() > index) comment = current->passText[index];
}

void ThirstyLevel::Refash() {
    _isEating = false;
    _canEating = false;
}
