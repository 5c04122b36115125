/*
 * C interface between the Orvik engine and the application that hosts it.
 *
 * A host written in C (or any language with a C FFI) fills an OrvikHostCallbacks table with one
 * function pointer per host method and passes it to OrvikRegisterHostCallbacks before it boots the
 * engine. The engine then reaches the host only through that table. The host enters messages into
 * the engine through the message entry it receives in OnZRMessageHandlerInitialized, which is the
 * exported OnOrvikEngineMessageReceived below.
 *
 * Conventions at this boundary:
 *  - Texts are NUL-terminated UTF-8; a NULL pointer is a null text (distinct from "").
 *  - Booleans travel as int32_t, nonzero meaning true.
 *  - A text the host returns to the engine is allocated with malloc(); the engine takes ownership
 *    and releases it with free(). Returning NULL answers a null text.
 *  - Text arguments the engine passes are valid only for the duration of the call.
 *  - Every callback receives the table's `user` pointer as its first argument.
 *  - A NULL function pointer means "not provided": an engine call that needs it fails with an error
 *    naming the missing method; it never crashes.
 */
#ifndef ORVIK_HOST_C_API_H
#define ORVIK_HOST_C_API_H

#include <stdint.h>

#if defined(_WIN32)
#define ORVIK_HOST_EXPORT __declspec(dllexport)
#else
#define ORVIK_HOST_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Function types exchanged with the host's native libraries ---------------------------- */

/* The engine's message entry: one envelope text per call, any thread. */
typedef void (*OrvikZRMessageEntry)(const char* message);
/* The host's render-event function, run with an event id (10001, 10002). */
typedef void (*OrvikRenderEventFunc)(int32_t eventId);

/* Curve services the engine offers to the host's native code. Returned texts are malloc()ed
 * copies owned by the caller (NULL for none); `clamp` is nonzero for true. */
typedef char* (*OrvikCalCurveValueByTimeFunc)(const char* curve, const char* valueType, float time);
typedef char* (*OrvikCombineCurveFunc)(const char* curveListJson);
typedef char* (*OrvikConvertPointsToCurveFunc)(const char* curveListJson);
typedef char* (*OrvikCreateBounceCurveFunc)(const char* mode, float startX, float startY, float endX,
                                             float endY, float a, float b, float smooth, int32_t clamp);
/* Cube lookup-file conversion offered to the host's native code; nonzero result for success. */
typedef int32_t (*OrvikConvertCubeToLocalLut64Func)(const char* cubePath, const char* savePath);

/* ---- Records of the host's frame-analysis and video-decoder library ----------------------- */
/* Plain sequential layouts: natural alignment, 8-byte pointers and texture handles. */

typedef struct OrvikNativeFaceDataItem {
    float yaw;
    float pitch;
    float roll;
    int32_t faceID;
} OrvikNativeFaceDataItem; /* 16 bytes */

typedef struct OrvikNativeFacesData {
    OrvikNativeFaceDataItem face1, face2, face3, face4, face5, face6;
    const float* points; /* faceCount x 212 floats: 106 (x, y) landmarks per face, normalised */
    int32_t faceCount;   /* 0 .. 6 */
    float temperature;
    int32_t selectedFace;
} OrvikNativeFacesData; /* 120 bytes */

typedef struct OrvikZRArrayDataDescription {
    float* dataPtr;
    int32_t dataCount;
} OrvikZRArrayDataDescription; /* 16 bytes */

typedef struct OrvikZRBridgeTextureDescription {
    uint64_t texture; /* native GPU texture handle */
    int32_t width;
    int32_t height;
} OrvikZRBridgeTextureDescription; /* 16 bytes */

typedef struct OrvikZRBridgeTextureArrayDescription {
    OrvikZRBridgeTextureDescription* texturesPtr;
    int32_t textureCount;
} OrvikZRBridgeTextureArrayDescription; /* 16 bytes */

typedef struct OrvikZRBoundsDescription {
    float normalizedOriginX;
    float normalizedOriginY;
    float normalizedSizeX;
    float normalizedSizeY;
} OrvikZRBoundsDescription; /* 16 bytes */

typedef struct OrvikNativeSegmentHairData {
    OrvikZRBridgeTextureDescription* hairTexturesPtr;
    OrvikZRBoundsDescription* hairBoundsPtr;
    int32_t hairCount;
} OrvikNativeSegmentHairData; /* 24 bytes */

/* Dense 3D faces of up to six faces: per face verticesCount floats (x, y, z per vertex). */
typedef struct OrvikNativeFace3DInfos {
    int32_t verticesCount;
    int32_t triangleCount; /* carried, not read by the engine */
    const float* vertices1;
    const float* vertices2;
    const float* vertices3;
    const float* vertices4;
    const float* vertices5;
    const float* vertices6;
    const int32_t* triangles; /* carried, not read by the engine */
    int32_t faceCount;        /* 0 .. 6 */
} OrvikNativeFace3DInfos; /* 72 bytes */

/* One dense 3D face; declared for the host's use, not read by the engine. */
typedef struct OrvikNativeFace3DInfo {
    int32_t verticesCount;
    int32_t triangleCount;
    const float* vertices;
    const int32_t* triangles;
} OrvikNativeFace3DInfo; /* 24 bytes */

/* A point of two floats; declared for the host's use, not read by the engine. */
typedef struct OrvikNativePoint2 {
    float x;
    float y;
} OrvikNativePoint2; /* 8 bytes */

/* The camera session whose sizes the face model follows. Field names are the host's own. */
typedef struct OrvikHDCameraSessionResult {
    int32_t CameraPressent;
    int32_t MirrorState;
    int32_t CaputrueMirrorState;
    int32_t VerFlip;
    int32_t Rotation;
    int32_t TextureWidth;
    int32_t TextureHeight;
    uint64_t InputTextureID;  /* native texture handle, at offset 32 */
    uint64_t OutPutTextureID; /* native texture handle */
    float OffsetY;
    int32_t OutputWidth;
    int32_t OutputHeight;
    int32_t Length;
    float LightDynamic;
} OrvikHDCameraSessionResult; /* 72 bytes */

/* What the decoder reports when it has opened a video. videoPath is valid during the callback. */
typedef struct OrvikNativeVideoSourceDescription {
    int64_t frameCount;
    double frameRate;
    int32_t frameWidth;
    int32_t frameHeight;
    float frameRotate;
    const char* videoPath;
} OrvikNativeVideoSourceDescription;

/* Completion callbacks: (context, record by value, status); status 2 means cancelled. The host
 * calls each exactly once per request, after the request has returned, on the engine's main thread. */
typedef void (*OrvikNativeFacesCallback)(void* context, OrvikNativeFacesData record, int32_t statusCode);
typedef void (*OrvikNativeArrayDataCallback)(void* context, OrvikZRArrayDataDescription record, int32_t statusCode);
typedef void (*OrvikNativeTextureCallback)(void* context, OrvikZRBridgeTextureDescription record, int32_t statusCode);
typedef void (*OrvikNativeTextureArrayCallback)(void* context, OrvikZRBridgeTextureArrayDescription record,
                                                int32_t statusCode);
typedef void (*OrvikNativeSegmentHairCallback)(void* context, OrvikNativeSegmentHairData record, int32_t statusCode);
typedef void (*OrvikNativeVideoInitCallback)(void* context, OrvikNativeVideoSourceDescription record);
typedef void (*OrvikNativeVideoSeekCallback)(void* context, OrvikZRBridgeTextureDescription record);
/* Handed to the library so that it can ask the engine for a bridge texture of a size. */
typedef OrvikZRBridgeTextureDescription (*OrvikCreateBridgeTextureFunc)(int32_t width, int32_t height);

/* ---- The host's callback table ------------------------------------------------------------ */

typedef struct OrvikHostCallbacks {
    void* user;

    /* status-callback class */
    void (*onEngineInitialized)(void* user);

    /* method-callback class */
    void (*onEngineError)(void* user, const char* errorMsg);
    void (*onMethodCompleted)(void* user, const char* completed, const char* result, int32_t hasException);
    void (*onTextureRenderEnd)(void* user, int64_t texture);
    int32_t (*reportVideoDecoderSeek)(void* user, const char* videoPath, double time, int32_t texture,
                                      int32_t width, int32_t height);
    char* (*getRenderLayerJsonData)(void* user, const char* guid, int32_t layerType);
    char* (*getGLExtensionString)(void* user);
    char* (*getVideoSourceDescription)(void* user, const char* effectID, const char* param, const char* fileValue);
    void (*onParameterObserverCallback)(void* user, const char* parasJson);
    void (*onLayerBoundingObserverCallback)(void* user, const char* parasJson);

    /* native-call class */
    void (*SetInputTex)(void* user, const char* textureHandle);
    void (*SetOutputTex)(void* user, int64_t textureHandle);

    /* library engine-interface */
    void (*OnZRMessageHandlerInitialized)(void* user, OrvikZRMessageEntry entry);
    OrvikRenderEventFunc (*GetRenderEventFunc)(void* user);

    /* library EngineNativeBridge */
    void (*OnFrameBufferAvailable)(void* user, const uint8_t* data, int32_t length);
    void (*ZRAnimationNativeHelperFunc)(void* user, OrvikCalCurveValueByTimeFunc calCurveValueByTime,
                                        OrvikCombineCurveFunc combineCurve,
                                        OrvikConvertPointsToCurveFunc convertPointsToCurve,
                                        OrvikCreateBounceCurveFunc createBounceCurve);
    void (*ZRCubeFileHelperFunc)(void* user, OrvikConvertCubeToLocalLut64Func callBack1);

    /* library xxxxxSO: frame analyses */
    void (*NativeFaceDetect)(void* user, uint64_t texture, int32_t width, int32_t height, void* context,
                             OrvikNativeFacesCallback callback);
    void (*NativeBodyPosture)(void* user, uint64_t texture, int32_t width, int32_t height, void* context,
                              OrvikNativeArrayDataCallback callback);
    void (*NativeCornerDetect)(void* user, uint64_t texture, int32_t width, int32_t height, int32_t maxCount,
                               double quality, double mindistance, double blockSize, void* context,
                               OrvikNativeArrayDataCallback callback);
    void (*NativeEntityRecognize)(void* user, uint64_t texture, int32_t width, int32_t height, void* context,
                                  OrvikNativeTextureArrayCallback callback);
    void (*NativePersonMasking)(void* user, uint64_t texture, int32_t width, int32_t height, void* context,
                                OrvikNativeTextureCallback callback);
    void (*NativeSegmentCommon)(void* user, uint64_t texture, int32_t width, int32_t height, void* context,
                                OrvikNativeTextureCallback callback);
    void (*NativeSegmentHair)(void* user, uint64_t texture, int32_t width, int32_t height, void* context,
                              OrvikNativeSegmentHairCallback callback);
    void (*NativeSegmentSimilar)(void* user, uint64_t texture, uint64_t mask, void* context,
                                 OrvikNativeTextureCallback callback);
    void (*ZRBridgeTextureManagerInit)(void* user, OrvikCreateBridgeTextureFunc createTextureHandle);

    /* library xxxxxSO: video decoder */
    void (*NativeVideoDecoderInit)(void* user, const char* videoPath, void* context,
                                   OrvikNativeVideoInitCallback callback);
    void (*NativeVideoDecoderSeekFrame)(void* user, const char* videoPath, int64_t targetFrameIndex,
                                        int32_t requestFrameWidth, int32_t requestFrameHeight, void* context,
                                        OrvikNativeVideoSeekCallback callback);
    void (*NativeVideoDecoderCleanup)(void* user, const char* videoPath);
} OrvikHostCallbacks;

/* Installs the table (copied; the caller's struct may go away afterwards) as the host of every
 * part: status callback, method callback, native call and the three libraries. Replaces a table
 * installed earlier. Returns 0 on success, -1 when `callbacks` is NULL (nothing changes), -2 when
 * the installation failed. */
ORVIK_HOST_EXPORT int32_t OrvikRegisterHostCallbacks(const OrvikHostCallbacks* callbacks);

/* The engine's message entry, exported by the engine library. */
ORVIK_HOST_EXPORT void OnOrvikEngineMessageReceived(const char* message);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ORVIK_HOST_C_API_H */
