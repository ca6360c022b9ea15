#pragma once
// Shared level texts for the tests of the importer and the play scene.
#include "game/Build/DataTransformer.h"
#include "game/Build/ObjectRecord.h"
#include "game/Build/SceneDataWriter.h"
#include <array>
#include <string>
#include <vector>

inline ObjectRecord Record(int index, std::array<float, 3> position, float yaw = 0.0f, float scale = 1.0f) {
    ObjectRecord record;
    record.index = index;
    record.position = position;
    record.yaw = yaw;
    record.scale = scale;
    return record;
}

// The name, ':' and the cat-speech text of the records.
inline std::string LevelText(const std::string& name, const std::vector<ObjectRecord>& records) {
    return name + ":" + DataTransformer::EncodeDataToText(SceneDataWriter::WriteSceneData(records));
}
