#pragma once
// JSON records with keys kept in the order they were written, and floats written
// as the shortest text that reads back as the same 32-bit float (0.1, never
// 0.10000000149011612).
#include <nlohmann/json.hpp>
#include <string>

using Json = nlohmann::ordered_json;

// Shortest decimal text of a float that parses back to exactly that float.
std::string FloatText(float value);
// The double whose shortest text equals FloatText(value): store this in a Json
// so the writer prints the float's short form.
double JsonFloat(float value);
// Deeper nesting than this is damaged input, not a record: none of our files
// nests more than a handful of levels, and a value nested a hundred thousand
// levels deep would exhaust the stack of whatever walks it.
constexpr int kJsonMaxDepth = 64;
// Parses text; false (and out untouched) on any syntax error or on nesting deeper
// than kJsonMaxDepth, never throws. `why`, when given, gets a one-line reason.
bool TryParseJson(const std::string& text, Json& out, std::string* why = nullptr);
// The deepest nesting of arrays and objects in a JSON text, counted without
// parsing it (brackets inside strings do not count); stops counting at `limit` + 1.
int JsonNestingDepth(const std::string& text, int limit = kJsonMaxDepth);
