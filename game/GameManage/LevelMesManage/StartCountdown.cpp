/*
 * Holds the game at time scale 0 through a countdown coroutine and releases it at the end. The
 * returned handle tells the other two functions whether the countdown is still running.
 */
#include "game/GameManage/LevelMesManage/StartCountdown.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include <string>

namespace Level {

namespace {
void Show(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}
void SetShown(const Ref<Text>& label, bool shown) {
    if (Text* t = label.get()) t->gameObject()->SetActive(shown);
}
} // namespace

// The label is taken by value: the coroutine outlives the call, and a reference could dangle
// across the waits.
Routine StartCountdown(Ref<Text> label) {
    for (int i = kCountdownFrom; i > 0; --i) {
        Show(label, std::to_string(i));
        co_await WaitForSecondsRealtime(1.0f);
    }
    Show(label, kCountdownGo);
    SetShown(label, false);
    Time::timeScale = 1.0f;
}

RoutineHandle BeginCountdown(Behaviour& owner, const Ref<Text>& label) {
    SetShown(label, true);
    RoutineHandle handle = owner.StartCoroutine(StartCountdown(label));
    Time::timeScale = 0.0f;
    return handle;
}

void EndCountdownEarly(const RoutineHandle& countdown) {
    // A finished countdown leaves the time scale alone, so a later pause is not undone.
    if (countdown.valid() && !countdown.finished()) Time::timeScale = 1.0f;
}

bool DeadlinePassed(LevelRequirements& level, const RoutineHandle& countdown) {
    if (countdown.valid() && !countdown.finished()) return false;
    const LevelPtr current = level.record();
    // Without a record Timer is not called, so the stopwatch stands still.
    return current && level.Timer(current->deadLine);
}

} // namespace Level
