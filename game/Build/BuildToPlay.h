#pragma once
// The play scene of self-made levels: on its first frame it builds the level
// handed over by the list screen (InputLevel::inputString) with the importer and
// tells the player when the text could not be read, or only in part. ToPlay then
// starts a level run over the built room (one without a record: it never shows
// results) and brings up the laser's controls.
//
//   InputLevel::inputString = sharedText;
//   SceneManager::LoadScene("buildTemplate");    // BuildToPlay::Start imports it
//
// The in-level display is the levels' own ("Prefabs/ControlLayout") without what
// a self-made level has none of: goals, a restart and the way back to the level
// list; the scene's own back button leads to the list of self-made levels.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include <string>

class GameObject;
class LevelImporter;
struct LevelImportReport;
class Text;
class Transform;

class BuildToPlay : public Behaviour {
public:
    Ref<LevelImporter> levelImporter;
    Ref<Text> levelTitle;       // shows the level's name
    Ref<Text> importNotice;     // what went wrong with the text, in the player's words
    Ref<GameObject> noticeBox;  // holds importNotice; shown only when there is something to say
    Ref<GameObject> startPanel; // the ToPlay button and its hint, hidden once playing
    Ref<Transform> canvas;      // where the in-level display goes
    Prefab controls;            // the in-level display
    Ref<Transform> cat;         // the cat's root, moved out of anything built over it

    void Start() override;
    void Init() {}
    void ToPlay();

    // The player's words for an import that was not complete; empty when it was.
    static std::string NoticeFor(const LevelImportReport& report);

private:
    void ShowImport();
    void FreeTheCat();

    Ref<GameObject> _run;
};
