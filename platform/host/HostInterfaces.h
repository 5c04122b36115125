#pragma once
// The host application's classes and native libraries, as the engine sees them.
//
// The host implements these interfaces (one object may implement all of them) and installs them in
// orvik::host::HostEnvironment; the engine looks them up there. Method names are the host's own.
// Java `String` arguments may be null: they travel as HostString (std::nullopt = null text).
// Java types map as: String -> HostString, boolean -> bool, int -> int32_t, long -> int64_t,
// double -> double.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/host/orvik_host_c_api.h"

namespace orvik::host {

// A text that may be null.
using HostString = std::optional<std::string>;

// Any failure at the host boundary: a part not installed, a method the host did not provide.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Function types and records exchanged with the native libraries (layouts in orvik_host_c_api.h).
using ZRMessageEntry = OrvikZRMessageEntry;  // void(*)(const char*)
using RenderEventFunc = OrvikRenderEventFunc;  // void(*)(int)
using CalCurveValueByTimeFunc = OrvikCalCurveValueByTimeFunc;
using CombineCurveFunc = OrvikCombineCurveFunc;
using ConvertPointsToCurveFunc = OrvikConvertPointsToCurveFunc;
using CreateBounceCurveFunc = OrvikCreateBounceCurveFunc;
using ConvertCubeToLocalLut64Func = OrvikConvertCubeToLocalLut64Func;

using NativeFaceDataItem = OrvikNativeFaceDataItem;
using NativeFacesData = OrvikNativeFacesData;
using ZRArrayDataDescription = OrvikZRArrayDataDescription;
using ZRBridgeTextureDescription = OrvikZRBridgeTextureDescription;
using ZRBridgeTextureArrayDescription = OrvikZRBridgeTextureArrayDescription;
using ZRBoundsDescription = OrvikZRBoundsDescription;
using NativeSegmentHairData = OrvikNativeSegmentHairData;
using NativeVideoSourceDescription = OrvikNativeVideoSourceDescription;
using NativeFace3DInfos = OrvikNativeFace3DInfos;
using NativeFace3DInfo = OrvikNativeFace3DInfo;
using NativePoint2 = OrvikNativePoint2;
using HDCameraSessionResult = OrvikHDCameraSessionResult;

using NativeFacesCallback = OrvikNativeFacesCallback;
using NativeArrayDataCallback = OrvikNativeArrayDataCallback;
using NativeTextureCallback = OrvikNativeTextureCallback;
using NativeTextureArrayCallback = OrvikNativeTextureArrayCallback;
using NativeSegmentHairCallback = OrvikNativeSegmentHairCallback;
using NativeVideoInitCallback = OrvikNativeVideoInitCallback;
using NativeVideoSeekCallback = OrvikNativeVideoSeekCallback;
using CreateBridgeTextureFunc = OrvikCreateBridgeTextureFunc;

static_assert(sizeof(NativeFaceDataItem) == 16 && sizeof(NativeFacesData) == 120);
static_assert(sizeof(ZRArrayDataDescription) == 16 && sizeof(ZRBridgeTextureDescription) == 16);
static_assert(sizeof(ZRBridgeTextureArrayDescription) == 16 && sizeof(ZRBoundsDescription) == 16);
static_assert(sizeof(NativeSegmentHairData) == 24);
static_assert(sizeof(NativeFace3DInfos) == 72 && sizeof(NativeFace3DInfo) == 24 && sizeof(NativePoint2) == 8);
static_assert(sizeof(HDCameraSessionResult) == 72);

// Render events the engine issues through the host's render-event function.
enum class NativeEvent : int32_t { REPORT_FINAL_TEXTURE = 10001, INIT_SHARED_CONTEXT = 10002 };

// The host's status-callback class.
class EngineStatusCallback {
public:
    virtual ~EngineStatusCallback() = default;
    // Messages may be sent from now on.
    virtual void onEngineInitialized() = 0;
};

// The host's method-callback class: completions, errors and the engine's queries.
class EngineMethodCallback {
public:
    virtual ~EngineMethodCallback() = default;
    // Every error the engine logs; may arrive on any thread.
    virtual void onEngineError(const HostString& errorMsg) = 0;
    // One call per processed message, on the engine's main thread.
    virtual void onMethodCompleted(const HostString& completed, const HostString& result, bool hasException) = 0;
    // The output texture of an export frame (texture hand-over mode).
    virtual void onTextureRenderEnd(int64_t texture) = 0;
    // Decode the frame of the video at `time` into the GL texture; true when done.
    virtual bool reportVideoDecoderSeek(const HostString& videoPath, double time, int32_t texture, int32_t width,
                                        int32_t height) = 0;
    // The per-layer JSON of an entity; `type` is its layer type value.
    virtual HostString getRenderLayerJsonData(const HostString& guid, int32_t type) = 0;
    // The OpenGL extension names of the host's context, separated by single spaces.
    virtual HostString getGLExtensionString() = 0;
    // The JSON description of a video source used by an effect parameter.
    virtual HostString getVideoSourceDescription(const HostString& effectID, const HostString& param,
                                                 const HostString& fileValue) = 0;
    virtual void onParameterObserverCallback(const HostString& parasJson) = 0;
    virtual void onLayerBoundingObserverCallback(const HostString& parasJson) = 0;
};

// The host's native-call class (raw calls).
class EngineNativeCall {
public:
    virtual ~EngineNativeCall() = default;
    // The texture handle written as decimal text.
    virtual void SetInputTex(const HostString& textureHandle) = 0;
    virtual void SetOutputTex(int64_t textureHandle) = 0;
};

// The host's native library engine-interface.
class EngineInterface {
public:
    virtual ~EngineInterface() = default;
    // Called once at start-up; the host keeps the entry and calls it with each message.
    virtual void OnZRMessageHandlerInitialized(ZRMessageEntry entry) = 0;
    // The host's render-event function.
    virtual RenderEventFunc GetRenderEventFunc() = 0;
};

// The host's native library EngineNativeBridge.
class EngineNativeBridge {
public:
    virtual ~EngineNativeBridge() = default;
    // One read-back export frame; the bytes belong to the engine and are valid only during the call.
    virtual void OnFrameBufferAvailable(const uint8_t* data, int32_t length) = 0;
    // Registers the engine's four curve services with the host's native code.
    virtual void ZRAnimationNativeHelperFunc(CalCurveValueByTimeFunc calCurveValueByTime, CombineCurveFunc combineCurve,
                                             ConvertPointsToCurveFunc convertPointsToCurve,
                                             CreateBounceCurveFunc createBounceCurve) = 0;
    // Registers the engine's cube-file conversion with the host's native code.
    virtual void ZRCubeFileHelperFunc(ConvertCubeToLocalLut64Func callBack1) = 0;
};

// The host's native library "xxxxxSO": frame analyses and the host video decoder. Every request
// returns at once; the library answers later through the callback with the context it was given.
class FrameAnalysisLibrary {
public:
    virtual ~FrameAnalysisLibrary() = default;
    virtual void NativeFaceDetect(uint64_t texture, int32_t width, int32_t height, void* context,
                                  NativeFacesCallback callback) = 0;
    virtual void NativeBodyPosture(uint64_t texture, int32_t width, int32_t height, void* context,
                                   NativeArrayDataCallback callback) = 0;
    virtual void NativeCornerDetect(uint64_t texture, int32_t width, int32_t height, int32_t maxCount, double quality,
                                    double mindistance, double blockSize, void* context,
                                    NativeArrayDataCallback callback) = 0;
    virtual void NativeEntityRecognize(uint64_t texture, int32_t width, int32_t height, void* context,
                                       NativeTextureArrayCallback callback) = 0;
    virtual void NativePersonMasking(uint64_t texture, int32_t width, int32_t height, void* context,
                                     NativeTextureCallback callback) = 0;
    virtual void NativeSegmentCommon(uint64_t texture, int32_t width, int32_t height, void* context,
                                     NativeTextureCallback callback) = 0;
    virtual void NativeSegmentHair(uint64_t texture, int32_t width, int32_t height, void* context,
                                   NativeSegmentHairCallback callback) = 0;
    virtual void NativeSegmentSimilar(uint64_t texture, uint64_t mask, void* context,
                                      NativeTextureCallback callback) = 0;
    virtual void ZRBridgeTextureManagerInit(CreateBridgeTextureFunc createTextureHandle) = 0;

    virtual void NativeVideoDecoderInit(const HostString& videoPath, void* context,
                                        NativeVideoInitCallback callback) = 0;
    virtual void NativeVideoDecoderSeekFrame(const HostString& videoPath, int64_t targetFrameIndex,
                                             int32_t requestFrameWidth, int32_t requestFrameHeight, void* context,
                                             NativeVideoSeekCallback callback) = 0;
    virtual void NativeVideoDecoderCleanup(const HostString& videoPath) = 0;
};

}  // namespace orvik::host
