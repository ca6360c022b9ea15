#pragma once
// Field readers for the records' FromJson. A missing key keeps the value the
// record was constructed with (older files lack newer fields); a key of the wrong
// type makes the whole record unreadable, so a damaged file is never half-used.
//
//   bool FromJson(const Json& j, Player& out) {
//       return Save::IsRecord(j) && Save::ReadInt(j, "achievement", out.achievement) && ...;
//   }
#include "engine/io/Json.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Save {

bool IsRecord(const Json& j);
bool ReadInt(const Json& j, const char* key, int32_t& out);
bool ReadFloat(const Json& j, const char* key, float& out);
// Numbers the game does arithmetic with: a value outside lo..hi (a hand-edited
// volume of -5, a grade of 2147483647) is brought to the nearer end, and a note
// of it is kept in ClampNotes() for the loader's warning.
bool ReadInt(const Json& j, const char* key, int32_t& out, int32_t lo, int32_t hi);
bool ReadFloat(const Json& j, const char* key, float& out, float lo, float hi);
// "musicVolum -5 -> 0" for each value brought into range since the last clear.
std::vector<std::string>& ClampNotes();
bool ReadBool(const Json& j, const char* key, bool& out);
// null reads as an empty string: the record types have no null strings.
bool ReadString(const Json& j, const char* key, std::string& out);
bool ReadStrings(const Json& j, const char* key, std::vector<std::string>& out);
bool ReadInts(const Json& j, const char* key, std::vector<int32_t>& out);

Json StringsJson(const std::vector<std::string>& values);

} // namespace Save
