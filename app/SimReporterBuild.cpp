// What the simulator says about a build in the level builder: every placed object
// as the exporter would write it (palette index, position, yaw, scale factor and
// the three flags), in order of placement, so a script's build can be compared
// with the level text it exported.
#include "app/SimCommand.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/Build/DragAndDropManager.h"

void RegisterBuildReporter() {
    SimReporter reporter;
    reporter.summarise = [](Json& summary) {
        const DragAndDropManager* manager = FindObjectOfType<DragAndDropManager>();
        if (!manager) return;
        Json placed = Json::array();
        for (const auto& record : manager->placedObjects) {
            const GameObject* o = record->SceneObject();
            if (!o) continue;
            const Vector3 p = o->transform()->position();
            Json entry;
            entry["index"] = record->index();
            entry["name"] = o->name;
            entry["position"] = {p.x, p.y, p.z};
            entry["yaw"] = o->transform()->eulerAngles().y;
            entry["scale"] = record->ScaleFactor;
            entry["physics"] = o->GetComponent<Rigidbody>() != nullptr;
            entry["high"] = o->CompareTag("High");
            entry["interest"] = record->isInterested;
            placed.push_back(entry);
        }
        summary["build"] = {{"placed", placed}};
    };
    SimReporters::Register(std::move(reporter));
}
