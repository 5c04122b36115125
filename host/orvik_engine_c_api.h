/*
 * C interface for hosts that run the engine without a runtime loop of their own.
 *
 * Sequence on one thread, which becomes the engine's main thread:
 *
 *     OrvikRegisterHostCallbacks(&callbacks);         (orvik_host_c_api.h)
 *     OrvikEngineBootOptionsC options = {0};
 *     options.screenWidth = 1080; options.screenHeight = 1920;
 *     if (OrvikEngineBootC(&options, error, sizeof error) != 0) { report error; }
 *     while (running) OrvikEngineRunFrame();          (the engine registers its message entry in the
 *                                                      first frame; messages run as frames run)
 *     OrvikEngineShutdownC();
 *
 * Messages may be entered from any thread through OnOrvikEngineMessageReceived (or the entry the
 * host received in OnZRMessageHandlerInitialized); they are processed as frames run.
 * Conventions are those of orvik_host_c_api.h: NUL-terminated UTF-8 texts, NULL for none.
 */
#ifndef ORVIK_ENGINE_C_API_H
#define ORVIK_ENGINE_C_API_H

#include <stdint.h>

#include "platform/host/orvik_host_c_api.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OrvikEngineBootOptionsC {
    const char* resourceRoot;       /* NULL or "": the bundled resources */
    const char* persistentDataPath; /* NULL or "": a per-user temporary folder */
    int32_t screenWidth;            /* 0: 1080 */
    int32_t screenHeight;           /* 0: 1920 */
} OrvikEngineBootOptionsC;

/* Boots the engine on the calling thread. `options` may be NULL (all defaults). Returns 0 on
 * success; -1 on failure, with the reason written (NUL-terminated, truncated to fit) into
 * errorBuffer when errorBuffer is not NULL and errorBufferSize is positive. */
ORVIK_HOST_EXPORT int32_t OrvikEngineBootC(const OrvikEngineBootOptionsC* options, char* errorBuffer,
                                           int32_t errorBufferSize);

/* Runs one frame of the engine (posted work, frame waits, component updates, end of frame).
 * Returns 0; -1 when the engine is not booted or the caller is not the thread that booted it. */
ORVIK_HOST_EXPORT int32_t OrvikEngineRunFrame(void);

/* Stops the engine and releases its GPU context. Safe to call when not booted. Returns 0; -1 when
 * called inside a frame (nothing is changed then). */
ORVIK_HOST_EXPORT int32_t OrvikEngineShutdownC(void);

/* 1 while the engine is booted, else 0. */
ORVIK_HOST_EXPORT int32_t OrvikEngineIsBootedC(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ORVIK_ENGINE_C_API_H */
