#pragma once
// Reads the shared level text and the fields of the scene-data bit string back.
//
//   auto data = SceneDataReader::ExtractEncodedData(text);  // none without ':'
//   std::u16string bits = Utf8ToUtf16(DataTransformer::DecodeTextToData(*data));
//   int bitIndex = 0;
//   int index = SceneDataReader::ReadIntFromBits(bits, bitIndex, 4);
//
// The order of the fields in a record is kept by LevelTextImport, which reads them.
//
// A bit string is read one UTF-16 code unit per bit, so a damaged one that holds
// other characters is cut into fields the same way on every platform. Each reader moves bitIndex past what it
// read, and throws BitReadError when the string ends inside the field or an integer field holds a character
// other than '0' or '1'.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class BitReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SceneDataReader {
public:
    SceneDataReader() = delete;

    // Everything before the first ':' (possibly empty). Without ':' logs the error
    // "Invalid file format: Missing ':' separator." and gives none.
    static std::optional<std::string> ExtractLevelName(std::string_view fileContent);
    // Everything after the first ':' (possibly empty), still cat-speech text.
    static std::optional<std::string> ExtractEncodedData(std::string_view fileContent);

    static int ReadIntFromBits(std::u16string_view data, int& bitIndex, int bitLength);
    // True exactly for '1'; any other character reads as false.
    static bool ReadBoolFromBits(std::u16string_view data, int& bitIndex);
    static float Read16BitFloatFromBits(std::u16string_view data, int& bitIndex);
    static float Read8BitRotationFromBits(std::u16string_view data, int& bitIndex);
    static float Read8BitScaleFromBits(std::u16string_view data, int& bitIndex);
};
