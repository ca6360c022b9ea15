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
// Parses text; false (and out untouched) on any syntax error, never throws.
bool TryParseJson(const std::string& text, Json& out);
