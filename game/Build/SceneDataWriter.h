#pragma once
// Writes placed objects as the scene-data bit string ('0' and '1' characters, most
// significant bit first, 71 per object) and the shared level text around it.
//
//   std::string bits = SceneDataWriter::WriteSceneData(records);
//   std::string text = SceneDataWriter::ExportSceneData("Room", records); // "Room:喵咪…"
//
// Record layout: palette index (4), x, y, z (16 each), yaw (8), scale (8), then the
// flags physics body, high platform and interest (1 each).
#include "game/Build/ObjectRecord.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class SceneDataWriter {
public:
    SceneDataWriter() = delete;

    // The shared level text: name, ':', the cat-speech text of the bit string. Logs the
    // bit string, the text and the text decoded again, for diagnosis.
    //
    // A ':' in the name would end the name early on reading and turn the rest of it into
    // data, where any alphabet sign it holds ('!', ',', '?' ...) shifts every later bit;
    // so each ':' of the name is written as the full-width '：' instead.
    static std::string ExportSceneData(std::string_view levelName, const std::vector<ObjectRecord>& records);

    // A record whose palette index does not fit in four bits is left out with an error,
    // since writing it would shift every later record of the string.
    static std::string WriteSceneData(const std::vector<ObjectRecord>& records);
    // Appends nothing and returns false when the palette index is outside 0-15.
    static bool AppendObjectRecord(std::string& binaryString, const ObjectRecord& record);

    static void AppendVector3As16BitBinary(std::string& binaryString, const std::array<float, 3>& vector);

    // Sign and magnitude, 7 integer and 8 fraction bits, the magnitude truncated towards
    // zero. From 128 on the integer part stays 127 while the fraction is kept, so 130.5
    // writes as 127.5. NaN writes as 0 and an infinity as ±127.
    static std::string Convert16BitFloatBinary(float value);

    // 4 integer and 4 fraction bits, truncated; saturates at 0 and 15.9375 (NaN gives 0).
    static std::string Convert8BitScaleBinary(float scale);

    // The yaw in steps of 360/255 degrees, rounded half to even; 255 stands for 360.
    // Angles outside 0-360 are first brought into it (same direction); NaN gives 0.
    static std::string Convert8BitRotationBinary(float yaw);
};
