#pragma once

#include <string>

namespace winapi {

// $XDG_CONFIG_HOME/kestrane, else ~/.config/kestrane. Not created here.
std::string AppDataFolder();
// The XDG documents folder, else ~/Documents.
std::string DocumentsFolder();
// The folder of the running program (from /proc/self/exe), empty when unknown.
std::string ProgramFolder();
// Creates a folder and its parents; true if it exists afterwards.
bool EnsureFolder(const std::string& path);

}  // namespace winapi
