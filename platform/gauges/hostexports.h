/* Functions the simulator process exports to the modules it loads, for the
 * platform services that live in the process rather than in a module: the
 * offset service's in-process entry, the keyboard hook chain and its log. A module
 * finds them with dlsym(RTLD_DEFAULT, name); outside the simulator they are
 * absent and the module's stand-ins report failure. */
#ifndef KESTRANE_PLATFORM_HOSTEXPORTS_H
#define KESTRANE_PLATFORM_HOSTEXPORTS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One offset exchange: a serialised request in, the reply out (formats in
 * platform/fsuipc). Returns 0 when no offset server runs in this process. */
#define KESTRANE_HOST_OFFSET_EXCHANGE "KestraneHostOffsetExchange"
typedef int32_t (*KestraneHostOffsetExchangeFn)(const uint8_t* request, size_t requestSize, uint8_t* reply,
                                                size_t replyCapacity, size_t* replySize);

/* Low-level keyboard hooks. The procedure gets (code, message, event) as a
 * Windows low-level hook does; returning non-zero swallows the key. */
typedef intptr_t (*KestraneHookProc)(int32_t code, uintptr_t message, intptr_t event);
#define KESTRANE_HOST_INSTALL_KEYBOARD_HOOK "KestraneHostInstallKeyboardHook"
typedef void* (*KestraneHostInstallKeyboardHookFn)(KestraneHookProc proc);
#define KESTRANE_HOST_REMOVE_KEYBOARD_HOOK "KestraneHostRemoveKeyboardHook"
typedef int32_t (*KestraneHostRemoveKeyboardHookFn)(void* hook);
#define KESTRANE_HOST_CALL_NEXT_HOOK "KestraneHostCallNextHook"
typedef intptr_t (*KestraneHostCallNextHookFn)(void* hook, int32_t code, uintptr_t message, intptr_t event);

/* One line (no newline) for the simulator's log: what a gauge did that the
 * pilot may look for outside the simulator, such as a file it wrote. */
#define KESTRANE_HOST_LOG_LINE "KestraneHostLogLine"
typedef void (*KestraneHostLogLineFn)(const char* line);

#ifdef __cplusplus
}
#endif

#endif
