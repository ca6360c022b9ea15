#pragma once
// The private data folder in the browser: an emscripten folder mounted on
// IndexedDB. Its files are read in once before the game starts, and written
// back after every save (Storage's after-write hook), so closing the tab right
// after a save loses nothing. Write-backs never overlap: one asked for while
// another runs follows it.
#include <functional>
#include <string>

namespace WebStorage {
// Mounts `dir`, reads its saved files, then calls `ready` (also when the
// browser has no IndexedDB: the game then runs with an empty folder).
void Mount(const std::string& dir, std::function<void()> ready);
// Writes the folder back to IndexedDB now.
void Flush();
} // namespace WebStorage
