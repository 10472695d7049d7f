// Whole-file reads and crash-safe whole-file writes, for the profile files
// and anything else that must never be left half written.
#pragma once

#include <optional>
#include <string>

namespace winapi {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes to a temporary file beside the target, flushes it to disk and renames
// it over the target, keeping the target's permission bits. A symbolic link is
// followed, so the file it points at is replaced, not the link. On failure the
// target is untouched, errno tells why and false is returned.
//
// A writer holds a lock on its temporary file until it is renamed; the
// temporary files in the target's folder that no writer holds any more (a
// writer killed mid-write left them) are removed first.
bool WriteFileAtomically(const std::string& path, const std::string& content);
// The same, a file made new getting `newFileMode` (0600 for a secret): its
// bytes are never readable by more than that, not even while written.
bool WriteFileAtomically(const std::string& path, const std::string& content, unsigned newFileMode);

// Added to the target's name for the temporary file, before six random
// characters.
inline constexpr const char* TemporarySuffix = ".kestrane-write-";

}  // namespace winapi
