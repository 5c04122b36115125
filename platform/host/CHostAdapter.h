/*
 * Bridges the engine's C++ host interfaces to a host that supplies plain C functions. One object
 * stands in for all six interfaces, so a single registration can fill every part of
 * HostEnvironment. Calls arrive through whichever interface the engine looked up, and they all
 * read the one table copied at construction. That table may be partly filled: a gap shows only
 * when the matching method is called.
 */
#pragma once
// Implements every host interface over a C callback table (OrvikHostCallbacks).
#include "platform/host/HostInterfaces.h"

namespace orvik::host {

// The six bases are separate subobjects, so a pointer to the adapter must be converted to the
// wanted interface before its type is erased. HostEnvironment::InstallAll picks the parts by
// testing these bases; dropping one would leave that part uninstalled without an error at
// registration.
class CHostAdapter final : public EngineStatusCallback,
                           public EngineMethodCallback,
                           public EngineNativeCall,
                           public EngineInterface,
                           public EngineNativeBridge,
                           public FrameAnalysisLibrary {
public:
    // Copies the table. A null function pointer makes the matching call throw HostError naming it.
    explicit CHostAdapter(const OrvikHostCallbacks& callbacks);

    void onEngineInitialized() override;

    // The interface allows this call on any thread and the adapter takes no lock, so the host's
    // function has to cope with concurrent calls.
    void onEngineError(const HostString& errorMsg) override;
    void onMethodCompleted(const HostString& completed, const HostString& result, bool hasException) override;
    void onTextureRenderEnd(int64_t texture) override;
    bool reportVideoDecoderSeek(const HostString& videoPath, double time, int32_t texture, int32_t width,
                                int32_t height) override;
    // The returned text is an owned copy, independent of the host's buffer.
    HostString getRenderLayerJsonData(const HostString& guid, int32_t type) override;
    HostString getGLExtensionString() override;
    HostString getVideoSourceDescription(const HostString& effectID, const HostString& param,
                                         const HostString& fileValue) override;
    void onParameterObserverCallback(const HostString& parasJson) override;
    void onLayerBoundingObserverCallback(const HostString& parasJson) override;

    // The input handle travels as text and may be null, whereas the output handle is a plain
    // integer.
    void SetInputTex(const HostString& textureHandle) override;
    void SetOutputTex(int64_t textureHandle) override;

    void OnZRMessageHandlerInitialized(ZRMessageEntry entry) override;
    RenderEventFunc GetRenderEventFunc() override;

    void OnFrameBufferAvailable(const uint8_t* data, int32_t length) override;
    void ZRAnimationNativeHelperFunc(CalCurveValueByTimeFunc calCurveValueByTime, CombineCurveFunc combineCurve,
                                     ConvertPointsToCurveFunc convertPointsToCurve,
                                     CreateBounceCurveFunc createBounceCurve) override;
    void ZRCubeFileHelperFunc(ConvertCubeToLocalLut64Func callBack1) override;

    // The result reaches `callback`, not the caller. A missing table entry throws at once, before
    // the host sees the request, so no answer follows and the caller still has to clean up its
    // `context`.
    void NativeFaceDetect(uint64_t texture, int32_t width, int32_t height, void* context,
                          NativeFacesCallback callback) override;
    void NativeBodyPosture(uint64_t texture, int32_t width, int32_t height, void* context,
                           NativeArrayDataCallback callback) override;
    void NativeCornerDetect(uint64_t texture, int32_t width, int32_t height, int32_t maxCount, double quality,
                            double mindistance, double blockSize, void* context,
                            NativeArrayDataCallback callback) override;
    void NativeEntityRecognize(uint64_t texture, int32_t width, int32_t height, void* context,
                               NativeTextureArrayCallback callback) override;
    void NativePersonMasking(uint64_t texture, int32_t width, int32_t height, void* context,
                             NativeTextureCallback callback) override;
    void NativeSegmentCommon(uint64_t texture, int32_t width, int32_t height, void* context,
                             NativeTextureCallback callback) override;
    void NativeSegmentHair(uint64_t texture, int32_t width, int32_t height, void* context,
                           NativeSegmentHairCallback callback) override;
    void NativeSegmentSimilar(uint64_t texture, uint64_t mask, void* context, NativeTextureCallback callback) override;
    void ZRBridgeTextureManagerInit(CreateBridgeTextureFunc createTextureHandle) override;

    void NativeVideoDecoderInit(const HostString& videoPath, void* context, NativeVideoInitCallback callback) override;
    void NativeVideoDecoderSeekFrame(const HostString& videoPath, int64_t targetFrameIndex, int32_t requestFrameWidth,
                                     int32_t requestFrameHeight, void* context,
                                     NativeVideoSeekCallback callback) override;
    void NativeVideoDecoderCleanup(const HostString& videoPath) override;

private:
    // No method changes it after construction, so calls from several threads only read it.
    OrvikHostCallbacks c_;
};

}  // namespace orvik::host
