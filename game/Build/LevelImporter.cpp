/*
 * Rebuilds a shared level text as scene objects and sums up the result in _lastImport.
 * ImportFromFile hands BuildObject to the text reader as a callback, and BuildObject passes each
 * copy to Sort, which files it by name. The templates, the cat and the laser need to be in place
 * before an import: flagged objects and camera poses that find no cat or laser are only logged,
 * not registered later.
 */
#include "game/Build/LevelImporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Rigidbody.h"
#include "game/Build/BuilderPickShape.h"
#include "game/Build/LevelTextImport.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/InterestObject.h"
#include "game/PlayerManage/CameraManage.h"
#include <memory>
#include <stdexcept>
#include <string>

void LevelImporter::ImportFromFile(const std::string& fileName) {
    LevelImportReport report;
    const size_t builtBefore = importedObjects.size();
    const auto level =
        LevelTextImport::ImportFromFile(fileName, static_cast<int>(objectTemplates.size()),
                                        [this](int, const ObjectRecord& record) { BuildObject(record); });
    // importedObjects keeps the copies of earlier imports, so only its growth counts: from 4 to 7
    // entries means 3 built.
    report.built = static_cast<int>(importedObjects.size() - builtBefore);
    if (level) {
        report.name = level->name;
        report.skipped = level->skippedRecords;
        // Five records built and one skipped make a Partial import; none built and one skipped
        // make it Unreadable. A complete text without any records still counts as Complete.
        report.outcome = level->complete && report.skipped == 0 ? LevelImportOutcome::Complete
                         : report.built > 0                     ? LevelImportOutcome::Partial
                                                                : LevelImportOutcome::Unreadable;
    } else {
        report.outcome = LevelImportOutcome::Unreadable;
    }
    _lastImport = report;
    // The cat walks round what was just built, and climbs what is "High".
    if (report.built > 0) NavMesh::Instance().RequestRebuild();
}

void LevelImporter::BuildObject(const ObjectRecord& record) {
    const Prefab& source = objectTemplates[static_cast<size_t>(record.index)];
    GameObject* copy = Instantiate(source);
    if (!copy)
        throw std::runtime_error("the template of palette index " + std::to_string(record.index) +
                                 " builds nothing");
    // Shapes that only help the builder's pointer grab a piece are no part of the
    // played room: the laser and the cat meet what is drawn.
    for (BuilderPickShape* grip : copy->GetComponentsInChildren<BuilderPickShape>(true))
        DestroyImmediate(grip->gameObject());
    Transform* t = copy->transform();
    // Only the yaw is the level's; the template's tilt (a camera looking down) stays.
    const Vector3 tilt = t->localEulerAngles();
    t->SetPositionAndRotation({record.position[0], record.position[1], record.position[2]},
                              Quaternion::Euler({tilt.x, record.yaw, tilt.z}));
    // Multiplies the template's own scale, as the builder does: a template of 2 with a recorded
    // 1.5 becomes 3.
    t->SetLocalScale(t->localScale() * record.scale);
    Sort(copy);
    // A template that brings its own body keeps it and does not get a second one.
    if (record.physics && !copy->GetComponent<Rigidbody>()) copy->AddComponent<Rigidbody>();
    if (record.high) copy->tag = "High";
    if (record.interest) {
        if (Cat::CatAttention* attention = cat.get()) {
            attention->interestedObjects.push_back(
                std::make_shared<Cat::InterestObject>(t, kImportedInterest, kImportedFocus));
        } else {
            Log::Warning(Str("LevelImporter: there is no cat to take an interest in ", copy->name, "."));
        }
    }
    importedObjects.emplace_back(copy);
}

void LevelImporter::Sort(GameObject* copy) {
    const std::string& name = copy->name;
    // Names are searched for a part, with case respected, so a suffix on a copy's name does no
    // harm. A later finish replaces an earlier one, while fish accumulate.
    if (name.find("Finish") != std::string::npos) {
        finish = copy;
    } else if (name.find("Fish") != std::string::npos) {
        score.emplace_back(copy);
    } else if (name.find("camera-setting") != std::string::npos) {
        if (player::CameraManage* laser = player::CameraManage::Instance.get()) {
            laser->cameras.emplace_back(copy);
        } else {
            Log::Warning("LevelImporter: there is no laser to add a camera pose to.");
        }
        // The pose is hidden even when there is no laser to use it.
        copy->SetActive(false);
    }
}
