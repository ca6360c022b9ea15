#include "game/GameManage/LevelMesManage/TutorialLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/UIAnimation/Celebrator.h"

namespace Level {

void TutorialLevel::Awake() {
    Canvas* screen = canvas.get();
    if (!uiTemplate || !screen) {
        Log::Error("TutorialLevel: no gauge template or canvas; the attention gauge is not shown.");
        return;
    }
    GameObject* gauge = Instantiate(uiTemplate, screen->transform());
    if (!gauge) return;
    catAttention = RectTransformOf(gauge);
    // The gauge may draw a track behind its fill: the filled image is the one that counts.
    Image* fill = nullptr;
    for (Image* image : gauge->GetComponentsInChildren<Image>(true))
        if (image->type == Image::Type::Filled) {
            fill = image;
            break;
        }
    _img = fill ? fill : gauge->GetComponent<Image>();
}

void TutorialLevel::Start() {
    _catController = cat ? cat->GetComponent<Cat::CatController>() : nullptr;
    if (Cat::CatController* brain = _catController.get())
        brain->Init(1);
    else
        Log::Error("TutorialLevel: the cat has no CatController; the cat keeps its ordinary idle.");
    OnStart();
}

void TutorialLevel::Update() {
    Build();
}

void TutorialLevel::FixedUpdate() {
    PositionUIAboveHead();
}

void TutorialLevel::PositionUIAboveHead() {
    Camera* view = Camera::main();
    RectTransform* frame = catAttention.get();
    Canvas* screen = canvas.get();
    if (!view || !frame || !screen || !cat) return;
    const Vector3 p = view->WorldToViewportPoint(cat->transform()->position());
    if (p.z <= 0.0f) return; // behind the camera: the gauge keeps its place and fill
    const Vector2 size = screen->rectTransform()->size();
    frame->SetAnchoredPosition({(p.x - 0.5f) * size.x, (p.y - 0.5f) * size.y - verticalOffset});
    if (Image* fill = _img.get()) fill->SetFillAmount(timer / kWatchSeconds);
}

int TutorialLevel::GoalEvent() {
    GameObject* body = cat.get();
    Transform* spot = target.get();
    if (body && spot && Vector3::Distance(body->transform()->position(), spot->position()) < range &&
        !_isInRange) {
        _isInRange = true;
        GoalAchieved(0);
        ++goalNum;
    }

    Cat::CatController* brain = _catController.get();
    Cat::CatAttention* attention = brain ? brain->catAttention.get() : nullptr;
    Transform* watched = attention ? attention->CurrentMostInterestedObject.get() : nullptr;
    // Watching time adds up over every glance, and only once the cat has arrived.
    if (watched && watched->gameObject()->CompareTag("RedDot") && !_isLookView &&
        attention->IsFocusedObjectInView() && goalNum == 1) {
        timer += Time::deltaTime;
        if (timer >= kWatchSeconds) {
            GoalAchieved(1);
            _isLookView = true;
            ++goalNum;
        }
    }
    return goalNum;
}

int TutorialLevel::RestrictedEvent() {
    return 0;
}

void TutorialLevel::LevelCompleted() {
    if (goalNum != 2) return;
    const LevelPtr current = record();
    if (!current) return;
    current->isCompleted = true;
    // Each of these may find nothing to work on; the level stays completed regardless.
    if (Celebrator* party = Celebrator::Instance.get()) party->Play();
    LevelComment();
    StarRating();
}

void TutorialLevel::StarRating() {
    if (const LevelPtr current = record()) current->gread = 3;
}

void TutorialLevel::LevelComment() {
    GetComment();
}

void TutorialLevel::Refash() {
    if (Image* fill = _img.get()) fill->SetFillAmount(0.0f);
    _isInRange = false;
    _isLookView = false;
}

} // namespace Level
