/*
 * Reads single fields of a JSON record into C++ values and builds string arrays for writing. The
 * readers share one contract: a missing key returns true and leaves the output alone, while an
 * unsuitable value returns false, so callers can chain them with &&. The ranged number readers
 * pull an outlying value to the nearer limit and add a note to a shared list; the unranged ones
 * refuse what the type cannot hold.
 */
#include "game/SaveManage/JsonRecord.h"
#include "engine/io/Utf8.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace Save {
namespace {
// Sets `out` only on success. The range is checked before narrowing, so 2147483648 is refused
// rather than wrapped to a negative number.
bool IntValue(const Json& v, int32_t& out) {
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(n);
        return true;
    }
    if (v.is_number_unsigned()) {
        const uint64_t n = v.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(n);
        return true;
    }
    // Hand-edited files sometimes write 3.0 for 3; anything else is not a whole number.
    if (v.is_number_float()) {
        // 3.0 gives 3, while 3.5 and 3e9 are refused. The tests come before the cast because
        // converting a double outside the target's range is undefined.
        const double d = v.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int32_t>::min() ||
            d > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(d);
        return true;
    }
    return false;
}

// Null counts as an empty string, also for elements of a list.
bool StringValue(const Json& v, std::string& out) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
// A number of the file as a double, for the range check: whole numbers of any
// size and fractions alike.
bool NumberValue(const Json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out);
}

void NoteClamp(const char* key, const Json& was, const Json& now) {
    ClampNotes().push_back(std::string(key) + " " + Utf8::Prefix(was.dump(), 24) + " -> " + now.dump());
}
} // namespace

// One list for the whole program, growing until someone clears it. A loader has to clear it before
// reading, or notes from another record would be mixed in.
std::vector<std::string>& ClampNotes() {
    static std::vector<std::string> notes;
    return notes;
}

// Works in double so that a number too big for int32_t can still be clamped: with limits 0 and
// 1000000, 3000000000 becomes 1000000 and is noted, whereas the reader without limits refuses it.
// A fraction such as 2.5 still fails. `lo` must not exceed `hi`, as std::clamp requires.
bool ReadInt(const Json& j, const char* key, int32_t& out, int32_t lo, int32_t hi) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    double d = 0;
    if (!NumberValue(*it, d) || d != std::floor(d)) return false;
    const double clamped = std::clamp(d, static_cast<double>(lo), static_cast<double>(hi));
    // Both limits are int32_t values, so the clamped number always fits.
    out = static_cast<int32_t>(clamped);
    if (clamped != d) NoteClamp(key, *it, Json(out));
    return true;
}

bool ReadFloat(const Json& j, const char* key, float& out, float lo, float hi) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    double d = 0;
    if (!NumberValue(*it, d)) return false;
    const double clamped = std::clamp(d, static_cast<double>(lo), static_cast<double>(hi));
    // Compared as doubles before narrowing, so rounding to float alone never produces a note.
    if (clamped != d) NoteClamp(key, *it, Json(JsonFloat(static_cast<float>(clamped))));
    out = static_cast<float>(clamped);
    return true;
}

// Callers test this first, since the field readers look keys up by name.
bool IsRecord(const Json& j) {
    return j.is_object();
}

bool ReadInt(const Json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    return it == j.end() || IntValue(*it, out);
}

bool ReadFloat(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    const double d = it->get<double>();
    // Checked before the cast: 1e39 is a valid double but beyond float, and is refused.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// Only true and false are accepted; 0 or 1 makes the read fail.
bool ReadBool(const Json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool ReadString(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    return it == j.end() || StringValue(*it, out);
}

// The list is built aside and moved in at the end, so a bad element leaves `out` untouched. Null
// gives an empty list, unlike a missing key, which keeps the old contents; ["a", null] gives "a"
// and an empty string.
bool ReadStrings(const Json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    std::vector<std::string> values;
    if (!it->is_null()) {
        if (!it->is_array()) return false;
        values.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            if (!StringValue((*it)[i], values[i])) return false;
    }
    out = std::move(values);
    return true;
}

// Follows the string list's rules, except that a null element fails the read, as does one outside
// int32_t.
bool ReadInts(const Json& j, const char* key, std::vector<int32_t>& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    std::vector<int32_t> values;
    if (!it->is_null()) {
        if (!it->is_array()) return false;
        values.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            if (!IntValue((*it)[i], values[i])) return false;
    }
    out = std::move(values);
    return true;
}

Json StringsJson(const std::vector<std::string>& values) {
    // Starts as an explicit array so that an empty list is still written as one.
    Json array = Json::array();
    for (const std::string& v : values)
        array.push_back(v);
    return array;
}

} // namespace Save
