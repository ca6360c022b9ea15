/*
 * Lists the stored self-made levels, shows one in the details panel and lets the player play or
 * delete it. Start joins the file's levels with the text in InputLevel::inputString, and InitLevel
 * makes the items and then clears that text. Pressing an item sets currentLevel, which
 * InitEncodeUi shows and DeletedOnec later drops by its encode. Playing puts the level's text back
 * into inputString before the play scene loads, so the same variable carries text into this screen
 * and out of it.
 */
#include "game/PlayerManage/Build/BuildLevelManage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Build/InputLevel.h"
#include "game/SaveManage/SaveManage.h"

namespace {
constexpr const char* kListScene = "BuildSelect";
constexpr const char* kPlayScene = "buildTemplate";

// The item's label: its first text, as the template built it.
Text* LabelOf(const GameObject* item) {
    return item ? item->GetComponentInChildren<Text>(true) : nullptr;
}
} // namespace

void BuildLevelManage::Start() {
    BuildLevel handedOver{"", InputLevel::inputString.value_or("")};
    if (buildLevels.empty()) {
        if (Save::SaveManage::FileExsit(FILE_NAME)) LoadAll();
        if (InputLevel::inputString) buildLevels.push_back(std::move(handedOver));
        // Runs before InitLevel names the records, so a newly pasted level is first stored with an
        // empty levelName; a later save, such as the one in SwitchScence, writes the name.
        Save();
    }
    InitLevel();
}

void BuildLevelManage::Save() {
    BuildLevelList list;
    list.buildLevels = buildLevels;
    // Save before :: means the namespace here: C++ skips functions when it looks up a name in
    // front of ::, so the method does not hide it.
    Save::SaveManage::SaveByJson(FILE_NAME, list);
}

void BuildLevelManage::LoadAll() {
    // A file that cannot be read adds nothing (and is kept aside by the save layer).
    if (auto stored = Save::SaveManage::LoadFromJson<BuildLevelList>(FILE_NAME))
        buildLevels.insert(buildLevels.end(), stored->buildLevels.begin(), stored->buildLevels.end());
}

void BuildLevelManage::InitLevel() {
    for (size_t i = 0; i < buildLevels.size(); ++i) {
        BuildLevel& record = buildLevels[i];
        currentLevel = record;
        GameObject* item = Instantiate(itemTemplate, parent.get());
        // Without an item the loop ends; the remaining levels stay in buildLevels and are still
        // saved.
        if (!item) break;
        item->name = "item" + std::to_string(i);
        _items.emplace_back(item, i);
        if (Button* button = item->GetComponent<Button>()) {
            Ref<GameObject> pressed(item);
            Ref<BuildLevelManage> self(this);
            button->onClick.AddListener([self, pressed] {
                if (self && pressed) self->OnItemPressed(pressed.get());
            });
        }
        levelName = LabelOf(item);
        const size_t colon = record.encode.find(':');
        // "Room:12" is named "Room". A text with no colon, or with one at the very start, leaves
        // levelName and the template's label as they were.
        if (colon != std::string::npos && colon > 0) {
            record.levelName = record.encode.substr(0, colon);
            if (Text* label = levelName.get()) label->text = record.levelName;
        }
    }
    if (GameObject* hint = emptyHint.get()) hint->SetActive(buildLevels.empty());
    InputLevel::inputString.reset();
}

void BuildLevelManage::OnItemPressed(GameObject* item) {
    if (GameObject* panel = encodeUI.get()) panel->SetActive(true);
    FindCurrentLevel(item);
    if (currentLevel) InitEncodeUi(*currentLevel);
}

// The pointer leads into buildLevels and holds only until that vector changes, so copy the record
// at once, as FindCurrentLevel does.
const BuildLevel* BuildLevelManage::RecordOf(const GameObject* item) const {
    for (const auto& [shown, index] : _items)
        if (shown.get() == item && index < buildLevels.size()) return &buildLevels[index];
    return nullptr;
}

void BuildLevelManage::FindCurrentLevel(GameObject* obj) {
    // An item without a name shows the template's label, which names no level:
    // it stands for its own level.
    if (const BuildLevel* own = RecordOf(obj); own && own->levelName.empty()) {
        currentLevel = *own;
        return;
    }
    const Text* label = LabelOf(obj);
    if (!label) return;
    // There is no break, which is how the later of two equal names wins: with "Room" at 0 and 2,
    // pressing item0 selects 2.
    for (const BuildLevel& record : buildLevels)
        if (record.levelName == label->text) currentLevel = record;
}

void BuildLevelManage::InitEncodeUi(const BuildLevel& buildLevel) {
    if (GameObject* panel = encodeUI.get())
        if (Text* text = panel->GetComponentInChildren<Text>(true)) text->text = buildLevel.encode;
    if (Text* title = shownName.get())
        title->text = buildLevel.levelName.empty() ? "未命名关卡" : buildLevel.levelName;
    if (Button* button = play.get()) {
        // One button serves every level shown; without this, the listeners of levels shown earlier
        // would fire too.
        button->onClick.RemoveAllListeners();
        const std::string encode = buildLevel.encode;
        Ref<BuildLevelManage> self(this);
        button->onClick.AddListener([self, encode] {
            if (self) self->SwitchScence(encode);
        });
    }
}

void BuildLevelManage::SwitchScence(const std::string& str) {
    InputLevel::inputString = str;
    Save();
    SceneManager::LoadScene(kPlayScene);
}

// InitLevel has already cleared inputString, so the reloaded list does not add the pasted text
// again.
void BuildLevelManage::Deleted() {
    Save::SaveManage::DeleteSaveFile(FILE_NAME);
    SceneManager::LoadScene(kListScene);
}

void BuildLevelManage::DeletedOnec() {
    if (!currentLevel) return; // nothing is shown, so nothing is chosen
    // The levels in memory are only the fallback; a readable file takes their place.
    std::vector<BuildLevel> stored = buildLevels;
    if (Save::SaveManage::FileExsit(FILE_NAME))
        if (auto list = Save::SaveManage::LoadFromJson<BuildLevelList>(FILE_NAME)) stored = list->buildLevels;
    // The file is replaced whole by the save below, never deleted first: a crash
    // in between must not lose every level.
    buildLevels.clear();
    bool dropped = false;
    for (BuildLevel& record : stored) {
        // Only the first level with the same text goes: deleting A from A, B, A leaves B, A.
        if (!dropped && record.encode == currentLevel->encode) {
            dropped = true;
            continue;
        }
        buildLevels.push_back(std::move(record));
    }
    SceneManager::LoadScene(kListScene);
    Save();
}
