#pragma once
// The play scene's importer: rebuilds a shared level text as scene objects. Every
// record becomes a copy of its palette template at the recorded position, yaw and
// scale (the template's own tilt stays), with a physics body or the "High" tag when
// the record asks for them, registered with the cat as an interest object when
// flagged. Copies named "Finish" become the finish, "Fish" the fish to collect, and
// "camera-setting" hidden camera poses the player can switch to. Shapes that only
// help the builder's pointer (BuilderPickShape) are left out of every copy.
//
//   auto* importer = go->AddComponent<LevelImporter>();
//   importer->cat = catAttention;
//   importer->objectTemplates = BuildPalette::Templates();
//   importer->ImportFromFile(sharedText);               // everything it does goes to the log
//   if (importer->lastImport().outcome != LevelImportOutcome::Complete) ... tell the player
//
// Nothing is thrown out of an import; what was built before a failure stays.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include <string>
#include <vector>

class GameObject;
struct ObjectRecord;
namespace Cat {
class CatAttention;
}

enum class LevelImportOutcome {
    None,       // nothing imported yet
    Complete,   // every record built
    Partial,    // some records built, others cut off or of unknown templates
    Unreadable, // nothing could be read from the text
};

struct LevelImportReport {
    LevelImportOutcome outcome = LevelImportOutcome::None;
    std::string name; // the name part of the text
    int built = 0;    // objects built by the import
    int skipped = 0;  // records whose palette index has no template
};

class LevelImporter : public Behaviour {
public:
    // Interest objects flagged in the level get this interest and focus budget.
    static constexpr float kImportedInterest = 10.0f;
    static constexpr float kImportedFocus = 10.0f;

    Ref<Cat::CatAttention> cat;
    std::vector<Prefab> objectTemplates; // in the builder's palette order
    Ref<GameObject> finish;              // the last imported "Finish"
    std::vector<Ref<GameObject>> score;  // the imported fish, in order of building

    // `fileName` carries the shared level text itself.
    void ImportFromFile(const std::string& fileName);
    const std::vector<Ref<GameObject>>& GetImportedObjects() const { return importedObjects; }
    // What the last import made of its text, for the screen to tell the player.
    const LevelImportReport& lastImport() const { return _lastImport; }

private:
    void BuildObject(const ObjectRecord& record);
    void Sort(GameObject* copy);

    std::vector<Ref<GameObject>> importedObjects;
    LevelImportReport _lastImport;
};
