// A module's string resources: a text file of `id=text` lines named after the
// library (Language.dll -> Language.strings) found where the library would be
// found.
#pragma once

#include <cstdint>

namespace winapi {

using HMODULE = void*;

HMODULE LoadLibraryA(const char* name);
// Copies string `id` into out (cut, zero-terminated); returns its length, 0 if absent.
int32_t LoadStringA(HMODULE module, uint32_t id, char* out, int32_t outSize);
bool FreeLibrary(HMODULE module);

}  // namespace winapi
