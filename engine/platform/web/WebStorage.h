#pragma once
// The private data folder in the browser: an emscripten folder mounted on
// IndexedDB. Its files are read in once before the game starts, and written
// back after every save or deletion (Storage's after-write hook). A tab closed
// while a write-back is under way loses that write-back: IndexedDB then keeps
// the state of the one before, whole, never a torn record. Write-backs never
// overlap: one asked for while another runs follows it. When the first read
// fails nothing is ever written back, so the stored saves stay as they were.
#include <functional>
#include <string>

namespace WebStorage {
// Mounts `dir`, reads its saved files, then calls `ready` (also when the
// browser has no IndexedDB: the game then runs with an empty folder).
void Mount(const std::string& dir, std::function<void()> ready);
// Writes the folder back to IndexedDB now (nothing after a failed first read).
void Flush();
// The stored files could not be read in: this session's progress cannot be kept.
bool LoadFailed();
} // namespace WebStorage
