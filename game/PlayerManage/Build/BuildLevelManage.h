#pragma once
// The list screen of self-made levels. On its first frame it reads "Build.os",
// appends the text handed over by the paste box (InputLevel::inputString; the
// same text pasted twice is stored twice), saves, and shows one list item per
// level, labelled with the name part of its text. Pressing an item shows the
// level's text in the details panel, whose play button plays it; the level can be
// deleted there, and all of them at once from the list.
//
//   manage->itemTemplate = Prefab{"item", BuildListItem};   // a button with a label
//   manage->parent = listContent;
//   manage->encodeUI = detailsPanel;                        // its first label shows the text
//
// Items are named "item0", "item1", ... in list order. Two levels of the same name
// both show the later one; an item without a name part shows its own level.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/PlayerManage/Build/BuildLevel.h"
#include <optional>
#include <string>
#include <vector>

class Button;
class GameObject;
class Text;
class Transform;

class BuildLevelManage : public Behaviour {
public:
    static constexpr const char* FILE_NAME = "Build.os";

    std::optional<BuildLevel> currentLevel; // the level shown in the details panel
    std::vector<BuildLevel> buildLevels;
    Prefab itemTemplate;       // one list item: a button with a text label inside
    Ref<Transform> parent;     // where the items go
    Ref<Text> levelName;       // the label of the item being filled
    Ref<GameObject> encodeUI;  // the details panel; its first label shows the level's text
    Ref<Button> play;          // the details panel's play button
    Ref<Text> shownName;       // the details panel's title
    Ref<GameObject> emptyHint; // shown while there is no level to list

    void Start() override;

    void Save();
    void LoadAll();
    void InitLevel();
    void SwitchScence(const std::string& str);
    void InitEncodeUi(const BuildLevel& buildLevel);
    void FindCurrentLevel(GameObject* obj);
    void Deleted();
    void DeletedOnec();

private:
    void OnItemPressed(GameObject* item);
    const BuildLevel* RecordOf(const GameObject* item) const;

    // Each list item with the position of its level in buildLevels.
    std::vector<std::pair<Ref<GameObject>, size_t>> _items;
};
