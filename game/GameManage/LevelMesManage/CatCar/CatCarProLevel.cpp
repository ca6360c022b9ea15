/*
 * Runs a timed course on which the cat must pass two marks in turn, with a camera that trails it.
 * PassMark collects the marks in triggerCount, and GoalEvent compares that with a full course,
 * while RestrictedEvent watches the countdown begun in Start. Either outcome lets LevelCompleted
 * write the stars and reset the counters. The countdown handle is given back in OnDestroy, so
 * leaving early ends it as well.
 */
#include "game/GameManage/LevelMesManage/CatCar/CatCarProLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/Cat/CatController.h"
#include "game/GameManage/LevelMesManage/StartCountdown.h"
#include "game/UIAnimation/Celebrator.h"
#include <algorithm>

void CatCarProLevel::Start() {
    OnStart();
    _catController = cat ? cat->GetComponent<Cat::CatController>() : nullptr;
    if (Cat::CatController* brain = _catController.get())
        brain->Init(1);
    else
        Log::Error("CatCarProLevel: the cat has no CatController; the cat keeps its ordinary idle.");
    _countdown = Level::BeginCountdown(*this, countdownText);
}

void CatCarProLevel::Update() {
    Build();
}

void CatCarProLevel::LateUpdate() {
    FollowCat();
}

void CatCarProLevel::OnDestroy() {
    Level::EndCountdownEarly(_countdown);
}

// Drags that move in the right half of the screen turn yaw, even while the camera or cat is
// missing.
void CatCarProLevel::FollowCat() {
    const int halfWidth = Screen::width / 2;
    for (const Touch& touch : Input::touches())
        if (touch.position.x > static_cast<float>(halfWidth) && touch.phase == TouchPhase::Moved)
            yaw += touch.deltaPosition.x * touchSensitivity;
    GameObject* view = cam.get();
    GameObject* body = cat.get();
    if (!view || !body) return;
    const Vector3 target = body->transform()->position();
    const Vector3 desired = target + Quaternion::AngleAxis(yaw, Vector3::up()) * offset;
    const Vector3 from = view->transform()->position();
    // Covers a share of the remaining gap on each call: at 0.25 a gap of 4 shrinks to 3. The clamp
    // keeps the camera from overshooting.
    view->transform()->SetPosition(from + (desired - from) * std::clamp(smoothSpeed, 0.0f, 1.0f));
    view->transform()->LookAt(target);
}

// Accepts the marks only in the order Middle, Start, Middle, Start, which takes triggerCount from
// 1 to 4. A Start before the first Middle, or the same mark twice running, adds nothing.
void CatCarProLevel::PassMark(const std::string& mark) {
    if (mark == "Start") {
        if (!isFirstStart && isFirstMiddle) {
            isFirstStart = true;
            ++triggerCount;
        } else if (!isLastStart && isLastMiddle) {
            isLastStart = true;
            ++triggerCount;
        }
    } else if (mark == "Middle") {
        // The first Start decides which lap a Middle belongs to.
        bool& passed = isFirstStart ? isLastMiddle : isFirstMiddle;
        if (!passed) {
            passed = true;
            ++triggerCount;
        }
    }
}

void CatCarProLevel::CreatSpheres() {
    if (ballCount >= kMostBalls) return;
    GameObject* nest = ball.get();
    if (!nest || !ballTemplates) {
        Log::Warning("CatCarProLevel: no ball or ball template; no balls are made.");
        return;
    }
    const Vector3 at = Random::insideUnitSphere() * spawnRadius + nest->transform()->position();
    GameObject* made = Instantiate(ballTemplates, nest->transform());
    if (!made) return;
    // Placed after parenting, so the random point around the nest holds whatever position the
    // template brought along.
    made->transform()->SetPosition(at);
    if (!made->GetComponent<Rigidbody>()) made->AddComponent<Rigidbody>();
    // Counted only once a ball exists, so failed attempts do not use up the limit.
    ++ballCount;
}

int CatCarProLevel::GoalEvent() {
    if (triggerCount == kMarksOfACourse) {
        GoalAchieved(0);
        GoalAchieved(1);
        ++goalNum;
    }
    return goalNum;
}

int CatCarProLevel::RestrictedEvent() {
    if (Level::DeadlinePassed(*this, _countdown)) {
        BanAchieved(0);
        ++banNum;
    }
    return banNum;
}

void CatCarProLevel::StarRating() {
    // A course finished in the very frame the deadline falls due still counts as finished.
    if (const Level::LevelPtr current = record()) current->gread = goalNum >= 1 ? 3 : 1;
}

void CatCarProLevel::LevelCompleted() {
    if (goalNum != 1 && banNum != 1) return;
    const Level::LevelPtr current = record();
    if (!current) return;
    current->isCompleted = true;
    LevelComment();
    StarRating();
    if (goalNum >= 1)
        if (Celebrator* party = Celebrator::Instance.get()) party->Play();
    // Reset only after the rating and the celebration, which both depend on goalNum.
    goalNum = 0;
    banNum = 0;
    timer = 0.0f;
}

void CatCarProLevel::LevelComment() {}

void CatCarProLevel::Refash() {
    triggerCount = 0;
    ballCount = 0;
    isFirstStart = isLastStart = isFirstMiddle = isLastMiddle = false;
}
