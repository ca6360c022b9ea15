/*
 * Runs the judging that level scripts share. Build looks for the level display until it is found,
 * binds the record's goal and ban lists, makes a text line for each entry, and then calls the
 * script's goal, ban and completion checks in that order. Scripts and their helpers raise goalNum
 * and banNum; GoalAchieved and BanAchieved colour the line at an index and note its text, and
 * LoadContext redraws the lines on the results panel from those notes. OnStart belongs before the
 * first Build, because it zeroes the counters and the stopwatch.
 */
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/GameManage/LevelMesManage/LevelLayoutManage.h"
#include "game/GameManage/LevelMesManage/ResultsPanel.h"
#include <algorithm>

namespace Level {

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}
} // namespace

LevelRequirements::LevelRequirements() {
    ++_alive;
}

LevelRequirements::~LevelRequirements() {
    --_alive;
}

LevelRequirements* LevelRequirements::Current() {
    static Ref<LevelRequirements> found;
    static uint64_t searchedAtLoad = 0;
    if (_alive == 0) return nullptr;
    const uint64_t loads = Engine::Current().sceneLoadCount();
    LevelRequirements* script = found.get();
    const bool stillThere = script && !script->isDestroying() && !script->gameObject()->isDestroying() &&
                            script->gameObject()->activeInHierarchy();
    // A search that finds nothing leaves the reference empty, so the next call searches again even
    // within the same scene load.
    if (!stillThere || searchedAtLoad != loads) {
        found = FindObjectOfType<LevelRequirements>();
        searchedAtLoad = loads;
    }
    return found.get();
}

// Null both without a run and with a run that has no level bound, so callers need only one test.
LevelPtr LevelRequirements::record() const {
    EventCondition::CurrentLevelManage* run = currentLevel.get();
    return run ? run->levelInfo : nullptr;
}

void LevelRequirements::OnStart() {
    goalNum = 0;
    banNum = 0;
    timer = 0.0f;
    Refash();
}

void LevelRequirements::Build() {
    // An empty levelLayout means the script is not bound yet. Once it is set this block is
    // skipped, so the resets of isCompleted and gread cannot wipe out a result already earned.
    if (!levelLayout) {
        currentLevel = EventCondition::CurrentLevelManage::instance.get();
        const LevelPtr bound = record();
        if (bound) bound->isCompleted = false;
        // The display comes from the level run once it finds the scene's
        // canvas, so the search repeats until it is there; while none exists
        // (a level opened without a run) there is nothing to search for.
        if (LevelLayoutManage::aliveCount() > 0) levelLayout = FindObjectOfType<LevelLayoutManage>();
        if (levelLayout) InitContext();
        if (bound) bound->gread = 0;
    }
    // A level scene opened without a level run has no record to judge into; a
    // scene being left (restart, back) judges nothing more: the run it hands
    // over must not be completed again behind the player's back.
    const LevelPtr current = record();
    if (!current || current->isCompleted || SceneManager::LoadPending()) return;
    // Completion is judged last so that it sees the counts of this same frame: a ban raised in
    // RestrictedEvent can end the level without waiting for the next Update.
    GoalEvent();
    RestrictedEvent();
    LevelCompleted();
}

Text* LevelRequirements::MakeLine(const std::string& name, Transform* parent, const std::string& text,
                                  Color color) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* label = go->AddComponent<Text>();
    label->fontSize = kLineFontSize;
    label->color = color;
    label->alignment = TextAnchor::MiddleLeft;
    label->raycastTarget = false; // lines must not swallow taps meant for the buttons under them
    label->text = text;
    return label;
}

// The sign is a child named "Mark", looked up first so that marking a line again changes its sign
// instead of stacking a second one.
void LevelRequirements::Mark(Text* line, Color color, const char* mark) {
    if (!line) return;
    line->color = color;
    Transform* row = line->transform();
    Text* sign = nullptr;
    if (Transform* existing = row->Find("Mark")) sign = existing->gameObject()->GetComponent<Text>();
    if (!sign) {
        GameObject* go = GameObject::Create<RectTransform>("Mark", row);
        auto* frame = static_cast<RectTransform*>(go->transform());
        frame->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        frame->SetPivot({1.0f, 0.5f});
        // Anchored to the row's left edge with its pivot on its own right edge, the sign ends 4
        // units left of the text and takes no room from it.
        frame->SetAnchoredPosition({-4.0f, 0.0f});
        frame->SetSizeDelta({static_cast<float>(kLineFontSize), static_cast<float>(kLineFontSize) + 6.0f});
        sign = go->AddComponent<Text>();
        sign->fontSize = kLineFontSize;
        sign->alignment = TextAnchor::MiddleRight;
        sign->raycastTarget = false;
    }
    sign->text = mark;
    sign->color = color;
}

void LevelRequirements::InitContext() {
    if (!currentLevel) {
        Log::Error("currentLevel is null!");
        return;
    }
    const LevelPtr bound = currentLevel->levelInfo;
    if (!bound) {
        Log::Error("currentLevel.levelInfo is null!");
        return;
    }
    // Take hold of the record before pointing into it: goals and bans are raw pointers and stay
    // valid only while the record lives.
    _boundRecord = bound;
    goals = &bound->goals;
    bans = &bound->bans;
    if (!levelLayout) {
        Log::Error("levelLayout is null!");
        return;
    }
    GameObject* goalBox = levelLayout->goalText.get();
    if (!goalBox) {
        Log::Error("levelLayout.goalText is null!");
        return;
    }
    GameObject* banBox = levelLayout->banText.get();
    if (!banBox) {
        Log::Error("levelLayout.banText is null!");
        return;
    }
    // Lines are made in list order, so the index in goalsList is the index in the record's goals,
    // which is what GoalAchieved expects.
    for (size_t i = 0; i < goals->size(); ++i) {
        Log::Info(Str("Creating Goal text object for goal ", i));
        goalsList.emplace_back(MakeLine(Str("Goal", i), goalBox->transform(), (*goals)[i], kLineColor));
    }
    for (size_t i = 0; i < bans->size(); ++i)
        bansList.emplace_back(MakeLine(Str("Ban", i), banBox->transform(), (*bans)[i], kLineColor));
    // Free play has nothing to reach and nothing forbidden: an empty "目标" card
    // would promise goals that are not there.
    if (goals->empty() && bans->empty())
        if (Animator* card = levelLayout->goalCloseUi.get()) card->gameObject()->SetActive(false);
}

// Marks the line but leaves goalNum alone; the caller counts. The index starts at 0, and the sign
// is tested before the cast because a negative value would turn into a huge size_t.
void LevelRequirements::GoalAchieved(int index) {
    Text* line = index >= 0 && static_cast<size_t>(index) < goalsList.size()
                     ? goalsList[static_cast<size_t>(index)].get()
                     : nullptr;
    if (!line) {
        // The record carries fewer goals than the script marks: nothing to colour.
        Log::Warning(Str("Goal line ", index, " does not exist; the goal is not marked."));
        return;
    }
    Mark(line, kReachedColor, kReachedMark);
    // The text is noted as it reads now, and LoadContext later compares it with the record's
    // goals.
    finishList.push_back(line->text);
    if (onMarked) onMarked(*this, true, index, line->text);
}

void LevelRequirements::BanAchieved(int index) {
    Text* line = index >= 0 && static_cast<size_t>(index) < bansList.size()
                     ? bansList[static_cast<size_t>(index)].get()
                     : nullptr;
    if (!line) {
        Log::Warning(Str("Ban line ", index, " does not exist; the ban is not marked."));
        return;
    }
    Mark(line, kTriggeredColor, kTriggeredMark);
    triggerBanList.push_back(line->text);
    if (onMarked) onMarked(*this, false, index, line->text);
}

// The results panel gets lines of its own. Which ones to mark is decided by exact text, not by
// index, so a goal or ban has to keep its wording after it was marked. If InitContext never bound
// the lists, no lines are made.
void LevelRequirements::LoadContext(ResultsPanel* rp) {
    if (!rp) return;
    if (goals && rp->goalText)
        for (size_t i = 0; i < goals->size(); ++i) {
            const std::string& text = (*goals)[i];
            Text* line = MakeLine(Str("Goal", i), rp->goalText->transform(), text, kLineColor);
            if (Contains(finishList, text)) Mark(line, kReachedColor, kReachedMark);
        }
    if (bans && rp->banText)
        for (size_t i = 0; i < bans->size(); ++i) {
            const std::string& text = (*bans)[i];
            Text* line = MakeLine(Str("Ban", i), rp->banText->transform(), text, kLineColor);
            if (Contains(triggerBanList, text)) Mark(line, kTriggeredColor, kTriggeredMark);
        }
}

bool LevelRequirements::Timer(float time) {
    return Timer(time, timer);
}

// Each call adds one step, so call it once per frame for each stopwatch. It does not reset itself:
// with time 1 and steps of 0.25 the fourth call returns true, and so do later ones until the
// caller sets the stopwatch back.
bool LevelRequirements::Timer(float time, float& stopwatch) {
    // Time::deltaTime is the fixed step inside physics callbacks, the frame otherwise.
    stopwatch += Time::deltaTime;
    return stopwatch >= time;
}

void LevelRequirements::GetComment() {
    const LevelPtr current = record();
    if (current && !current->passText.empty()) comment = current->passText[0];
}

void LevelRequirements::Achieve() {
    if (SceneManager::LoadPending()) return;
    // The finish is tested first because goalNum may still be 1 or 2 from the pickups. It adds its
    // own point here: two pickups and the finish make 3.
    if (isGet) {
        GoalAchieved(2);
        ++goalNum;
    } else if (goalNum == 2) {
        GoalAchieved(1);
    } else if (goalNum == 1) {
        GoalAchieved(0);
    }
    if (banNum == 1) {
        BanAchieved(0);
        if (const LevelPtr current = record()) current->isCompleted = true;
    }
}

} // namespace Level
