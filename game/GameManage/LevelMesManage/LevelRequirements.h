#pragma once
// The rules framework every level script derives from. The base keeps what all
// levels share: the goal and ban counters, one stopwatch, the comment for the
// results panel, and the goal and ban lines on the level display and on the
// results panel. A derived script detects its own goals and bans, decides when
// the level is over and grades it, writing straight into the level run's record.
//
//   class TutorialLevel : public Level::LevelRequirements {
//       void Start() override { OnStart(); }
//       void Update() override { Build(); }
//       int GoalEvent() override {
//           if (!_reached && CatNear(target)) { _reached = true; GoalAchieved(0); ++goalNum; }
//           return goalNum;
//       }
//       ...
//   };
//
// Once a script has set the record's isCompleted, Build runs none of GoalEvent,
// RestrictedEvent and LevelCompleted again until the scene is loaded anew.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/GameManage/LevelManage/Level.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameObject;
class Text;
class Transform;

namespace EventCondition {
class CurrentLevelManage;
}

namespace Level {

class LevelLayoutManage;
class ResultsPanel;

class LevelRequirements : public Behaviour {
public:
    LevelRequirements();
    ~LevelRequirements() override;

    Ref<GameObject> cat; // scene-set
    int32_t goalNum = 0; // goals reached so far
    int32_t banNum = 0;  // bans triggered so far
    float timer = 0.0f;  // stopwatch of Timer; derived scripts reset it at will
    bool isGet = false;  // the finish of a puzzle level has been reached
    Ref<LevelLayoutManage> levelLayout;
    std::string comment; // shown on the results panel; empty until LevelComment
    Ref<EventCondition::CurrentLevelManage> currentLevel;
    // The very lists of the level run's record, not copies, so a script that
    // rewrites a goal rewrites the record. Null until InitContext has bound them.
    std::vector<std::string>* goals = nullptr;
    std::vector<std::string>* bans = nullptr;

    // Detect this frame's goals and bans; return goalNum and banNum.
    virtual int GoalEvent() = 0;
    virtual int RestrictedEvent() = 0;
    // Writes the star grade (0 to 3) into the record.
    virtual void StarRating() = 0;
    // Decides whether the level is over; if so sets isCompleted, then LevelComment and StarRating.
    virtual void LevelCompleted() = 0;
    // Picks `comment`, as a rule one of the record's passText.
    virtual void LevelComment() = 0;
    // Puts back what the script changed in the scene and clears its flags.
    virtual void Refash() = 0;

    // The level script of the scene, as FindObjectOfType finds it; kept from
    // frame to frame and looked for again only after a scene load or once it
    // is gone or inactive, and not at all while no script exists.
    static LevelRequirements* Current();

    void OnStart();
    void Build();
    void GoalAchieved(int goalNum);
    void BanAchieved(int banNum);
    void LoadContext(ResultsPanel* rp);
    bool Timer(float time);
    // Timer on a stopwatch of the script's own, for a rule that must not share
    // `timer` with another one running in the same frames.
    static bool Timer(float time, float& stopwatch);
    void GetComment();
    void Achieve();

    // The texts of the goals reached and the bans triggered, in the order they happened.
    const std::vector<std::string>& finished() const { return finishList; }
    const std::vector<std::string>& triggeredBans() const { return triggerBanList; }
    const std::vector<Ref<Text>>& goalLines() const { return goalsList; }
    const std::vector<Ref<Text>>& banLines() const { return bansList; }

    // The level run's record, when one is bound.
    LevelPtr record() const;

    static constexpr int kLineFontSize = 25;
    static constexpr Color kLineColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Reached and triggered lines: a green and a red dark enough to read on the
    // light cards (contrast above 4.5:1), each with its mark beside the line.
    static constexpr Color kReachedColor = Color::FromBytes(26, 122, 46);
    static constexpr Color kTriggeredColor = Color::FromBytes(198, 40, 40);
    static constexpr const char* kReachedMark = "✓";
    static constexpr const char* kTriggeredMark = "✗";

    // Told of every line marked (the simulator's goal trace).
    using MarkListener =
        std::function<void(const LevelRequirements& level, bool isGoal, int index, const std::string& text)>;
    static inline MarkListener onMarked;

private:
    void InitContext();
    // A text line of the given name under `parent`, as both displays show them.
    static inline int _alive = 0;
    static Text* MakeLine(const std::string& name, Transform* parent, const std::string& text, Color color);
    // Colours a line and puts `mark` just left of it (once).
    static void Mark(Text* line, Color color, const char* mark);

    std::vector<Ref<Text>> goalsList;
    std::vector<Ref<Text>> bansList;
    std::vector<std::string> finishList;
    std::vector<std::string> triggerBanList;
    LevelPtr _boundRecord; // keeps the record that goals and bans point into alive
};

} // namespace Level
