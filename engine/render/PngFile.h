#pragma once
// Bitmaps to and from PNG files: shots, and tests that compare pictures.
//
//   if (!PngFile::Write(bitmap, "/tmp/shot.png", error)) ...;
#include "engine/render/Bitmap.h"
#include <string>

namespace PngFile {
bool Write(const Bitmap& bitmap, const std::string& path, std::string& error);
bool Read(const std::string& path, Bitmap& out, std::string& error);
} // namespace PngFile
