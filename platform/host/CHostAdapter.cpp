/*
 * Turns calls on the host interfaces into calls through a table of C function pointers, and lets a
 * C host install that table for the whole process. Each method takes the same path: check that the
 * table entry is set, convert nullable texts to C strings, then call the entry with the host's
 * `user` value first. Texts that come back are copied into a HostString and freed here. Answers to
 * asynchronous requests do not pass through the adapter; the host sends them straight to the given
 * callback.
 */
#include "platform/host/CHostAdapter.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/host/HostEnvironment.h"

namespace orvik::host {
namespace {

// The pointer borrows the string's buffer, so a host that needs the text after its callback
// returns must copy it. Null text becomes nullptr while an empty text becomes "", so the host can
// tell them apart.
const char* cstr(const HostString& s) { return s ? s->c_str() : nullptr; }

// Takes ownership of a malloc()ed text returned by the host.
HostString adoptText(char* text) {
    // Null from the host stays null text, distinct from "", which becomes an empty std::string.
    if (!text) return std::nullopt;
    // The guard frees the buffer even if copying it into std::string throws. The host's allocator
    // must match the std::free used here.
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return std::string(owned.get());
}

// Hands back the pointer it was given, so check and call fit in one expression; a null entry
// throws before the host is entered.
template <class Fn>
Fn require(Fn fn, const char* name) {
    if (!fn) throw HostError(std::string("host callback ") + name + " is not provided (null in OrvikHostCallbacks)");
    return fn;
}

}  // namespace

// Stringizing the field keeps the message in step with the member: an unset SetInputTex reports
// "host callback SetInputTex is not provided". It names c_, so it works only inside the adapter's
// methods.
#define ORVIK_REQUIRE(field) require(c_.field, #field)

CHostAdapter::CHostAdapter(const OrvikHostCallbacks& callbacks) : c_(callbacks) {}

void CHostAdapter::onEngineInitialized() { ORVIK_REQUIRE(onEngineInitialized)(c_.user); }

void CHostAdapter::onEngineError(const HostString& errorMsg) { ORVIK_REQUIRE(onEngineError)(c_.user, cstr(errorMsg)); }

void CHostAdapter::onMethodCompleted(const HostString& completed, const HostString& result, bool hasException) {
    ORVIK_REQUIRE(onMethodCompleted)(c_.user, cstr(completed), cstr(result), hasException ? 1 : 0);
}

void CHostAdapter::onTextureRenderEnd(int64_t texture) { ORVIK_REQUIRE(onTextureRenderEnd)(c_.user, texture); }

bool CHostAdapter::reportVideoDecoderSeek(const HostString& videoPath, double time, int32_t texture, int32_t width,
                                          int32_t height) {
    // Any non-zero answer counts as done, so 1 and -1 both give true.
    return ORVIK_REQUIRE(reportVideoDecoderSeek)(c_.user, cstr(videoPath), time, texture, width, height) != 0;
}

HostString CHostAdapter::getRenderLayerJsonData(const HostString& guid, int32_t type) {
    // An unset entry throws HostError, whereas an entry that returns null yields std::nullopt;
    // callers have to handle the two cases separately.
    return adoptText(ORVIK_REQUIRE(getRenderLayerJsonData)(c_.user, cstr(guid), type));
}

HostString CHostAdapter::getGLExtensionString() { return adoptText(ORVIK_REQUIRE(getGLExtensionString)(c_.user)); }

HostString CHostAdapter::getVideoSourceDescription(const HostString& effectID, const HostString& param,
                                                   const HostString& fileValue) {
    return adoptText(
        ORVIK_REQUIRE(getVideoSourceDescription)(c_.user, cstr(effectID), cstr(param), cstr(fileValue)));
}

void CHostAdapter::onParameterObserverCallback(const HostString& parasJson) {
    ORVIK_REQUIRE(onParameterObserverCallback)(c_.user, cstr(parasJson));
}

void CHostAdapter::onLayerBoundingObserverCallback(const HostString& parasJson) {
    ORVIK_REQUIRE(onLayerBoundingObserverCallback)(c_.user, cstr(parasJson));
}

void CHostAdapter::SetInputTex(const HostString& textureHandle) {
    ORVIK_REQUIRE(SetInputTex)(c_.user, cstr(textureHandle));
}

void CHostAdapter::SetOutputTex(int64_t textureHandle) { ORVIK_REQUIRE(SetOutputTex)(c_.user, textureHandle); }

void CHostAdapter::OnZRMessageHandlerInitialized(ZRMessageEntry entry) {
    ORVIK_REQUIRE(OnZRMessageHandlerInitialized)(c_.user, entry);
}

RenderEventFunc CHostAdapter::GetRenderEventFunc() { return ORVIK_REQUIRE(GetRenderEventFunc)(c_.user); }

void CHostAdapter::OnFrameBufferAvailable(const uint8_t* data, int32_t length) {
    // The bytes are handed over without a copy, so the host has to copy whatever it needs before
    // it returns.
    ORVIK_REQUIRE(OnFrameBufferAvailable)(c_.user, data, length);
}

void CHostAdapter::ZRAnimationNativeHelperFunc(CalCurveValueByTimeFunc calCurveValueByTime,
                                               CombineCurveFunc combineCurve,
                                               ConvertPointsToCurveFunc convertPointsToCurve,
                                               CreateBounceCurveFunc createBounceCurve) {
    ORVIK_REQUIRE(ZRAnimationNativeHelperFunc)(c_.user, calCurveValueByTime, combineCurve, convertPointsToCurve,
                                               createBounceCurve);
}

void CHostAdapter::ZRCubeFileHelperFunc(ConvertCubeToLocalLut64Func callBack1) {
    ORVIK_REQUIRE(ZRCubeFileHelperFunc)(c_.user, callBack1);
}

void CHostAdapter::NativeFaceDetect(uint64_t texture, int32_t width, int32_t height, void* context,
                                    NativeFacesCallback callback) {
    // `context` and `callback` pass through untouched and are not remembered here, so whatever
    // `context` refers to must live until the host has answered, not just until this call returns.
    // The same holds for the other requests below that take a context.
    ORVIK_REQUIRE(NativeFaceDetect)(c_.user, texture, width, height, context, callback);
}

void CHostAdapter::NativeBodyPosture(uint64_t texture, int32_t width, int32_t height, void* context,
                                     NativeArrayDataCallback callback) {
    ORVIK_REQUIRE(NativeBodyPosture)(c_.user, texture, width, height, context, callback);
}

void CHostAdapter::NativeCornerDetect(uint64_t texture, int32_t width, int32_t height, int32_t maxCount,
                                      double quality, double mindistance, double blockSize, void* context,
                                      NativeArrayDataCallback callback) {
    ORVIK_REQUIRE(NativeCornerDetect)(c_.user, texture, width, height, maxCount, quality, mindistance, blockSize,
                                      context, callback);
}

void CHostAdapter::NativeEntityRecognize(uint64_t texture, int32_t width, int32_t height, void* context,
                                         NativeTextureArrayCallback callback) {
    ORVIK_REQUIRE(NativeEntityRecognize)(c_.user, texture, width, height, context, callback);
}

void CHostAdapter::NativePersonMasking(uint64_t texture, int32_t width, int32_t height, void* context,
                                       NativeTextureCallback callback) {
    ORVIK_REQUIRE(NativePersonMasking)(c_.user, texture, width, height, context, callback);
}

void CHostAdapter::NativeSegmentCommon(uint64_t texture, int32_t width, int32_t height, void* context,
                                       NativeTextureCallback callback) {
    ORVIK_REQUIRE(NativeSegmentCommon)(c_.user, texture, width, height, context, callback);
}

void CHostAdapter::NativeSegmentHair(uint64_t texture, int32_t width, int32_t height, void* context,
                                     NativeSegmentHairCallback callback) {
    ORVIK_REQUIRE(NativeSegmentHair)(c_.user, texture, width, height, context, callback);
}

void CHostAdapter::NativeSegmentSimilar(uint64_t texture, uint64_t mask, void* context,
                                        NativeTextureCallback callback) {
    ORVIK_REQUIRE(NativeSegmentSimilar)(c_.user, texture, mask, context, callback);
}

void CHostAdapter::ZRBridgeTextureManagerInit(CreateBridgeTextureFunc createTextureHandle) {
    ORVIK_REQUIRE(ZRBridgeTextureManagerInit)(c_.user, createTextureHandle);
}

void CHostAdapter::NativeVideoDecoderInit(const HostString& videoPath, void* context,
                                          NativeVideoInitCallback callback) {
    ORVIK_REQUIRE(NativeVideoDecoderInit)(c_.user, cstr(videoPath), context, callback);
}

void CHostAdapter::NativeVideoDecoderSeekFrame(const HostString& videoPath, int64_t targetFrameIndex,
                                               int32_t requestFrameWidth, int32_t requestFrameHeight, void* context,
                                               NativeVideoSeekCallback callback) {
    ORVIK_REQUIRE(NativeVideoDecoderSeekFrame)(c_.user, cstr(videoPath), targetFrameIndex, requestFrameWidth,
                                               requestFrameHeight, context, callback);
}

void CHostAdapter::NativeVideoDecoderCleanup(const HostString& videoPath) {
    ORVIK_REQUIRE(NativeVideoDecoderCleanup)(c_.user, cstr(videoPath));
}

#undef ORVIK_REQUIRE

}  // namespace orvik::host

// Entry point for C hosts: 0 on success, -1 for a null table, -2 when installing throws. Null
// members do not fail here; they surface as HostError on the first call that needs them.
// Registering again replaces all six parts, while the earlier adapter stays alive until
// HostEnvironment::Reset().
extern "C" ORVIK_HOST_EXPORT int32_t OrvikRegisterHostCallbacks(const OrvikHostCallbacks* callbacks) {
    if (!callbacks) return -1;
    try {
        // The caller may discard its table once this returns, but whatever `user` refers to is not
        // copied and must stay valid as long as calls can arrive.
        orvik::host::HostEnvironment::InstallAll(std::make_shared<orvik::host::CHostAdapter>(*callbacks));
        return 0;
    } catch (...) {
        return -2;  // never let an exception cross into C
    }
}
