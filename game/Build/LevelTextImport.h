#pragma once
// Turns a shared level text into its name and object records, with the trace and the
// failure lines that the level importer writes to the log.
//
//   auto level = LevelTextImport::ImportFromFile(text, templateCount,
//       [&](int objectNumber, const ObjectRecord& record) { /* build the copy */ });
//   if (level && level->complete) ...
//
// Records are handed to the builder callback one at a time, between their trace lines
// and their success line, so a scene importer's own log lines fall in the right place.
// Nothing is thrown out of either function.
#include "game/Build/ObjectRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ImportedLevel {
    std::string name;
    std::string bits;                  // the decoded scene-data bit string
    std::vector<ObjectRecord> objects; // records with a template, in string order
    int skippedRecords = 0;            // records whose palette index has no template
    // False when a record could not be read; objects then holds those before it.
    bool complete = false;
};

class LevelTextImport {
public:
    LevelTextImport() = delete;

    // objectNumber counts records from 1, skipped ones included.
    using BuildObject = std::function<void(int objectNumber, const ObjectRecord& record)>;

    // None when the text has no ':' or its data holds no cat-speech symbol; both are
    // logged as errors. templateCount is the number of templates the palette indices
    // select from: records beyond it are skipped with a warning.
    static std::optional<ImportedLevel> ImportFromFile(std::string_view fileContent, int templateCount,
                                                       const BuildObject& build = {});

    // Reads every record of a bit string into objects. False after logging
    // "Error while importing data: ..." when a record cannot be read, or when build fails.
    // `skipped`, when given, counts the records skipped for their palette index.
    static bool ImportFromBinaryString(std::string_view binaryData, int templateCount,
                                       std::vector<ObjectRecord>& objects, const BuildObject& build = {},
                                       int* skipped = nullptr);
};
