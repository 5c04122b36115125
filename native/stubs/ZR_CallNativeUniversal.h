#pragma once
// The calls through which the engine would report editing events to the host (sky replacement,
// text boxes, selected text items, text preparation, missing glyphs, transform objects) and ask it
// for image processing (retouch, face refinement, teeth, spot removal). No host implements them:
// every operation returns at once and does nothing; a request never calls its callback. Nothing in
// the engine calls them.
//
// Beside them stand the records the four request callbacks would carry (plain 24-byte structures
// exchanged by pointer) and the event-argument classes that copy them. `fileName` points to the
// host's text; its encoding is not settled, so it is carried as the pointer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/Texture.h"
#include "platform/host/HostInterfaces.h"
#include "platform/runtime/EventArgs.h"

namespace ZRCoreRender::Native {

struct Native_DeepRetouchParameter {
    void* texture;
    int32_t width;
    int32_t height;
    const char* fileName;
};

struct Native_DeepRefineParameter {
    void* texture;
    int32_t width;
    int32_t height;
    const char* fileName;
};

struct Native_Oral {
    void* NaturalTex;
    int32_t width;
    int32_t height;
    const char* fileName;
};

struct Native_SpotParameter {
    void* texture;
    int32_t width;
    int32_t height;
    const char* fileName;
};

static_assert(sizeof(Native_DeepRetouchParameter) == 24 && offsetof(Native_DeepRetouchParameter, texture) == 0 &&
              offsetof(Native_DeepRetouchParameter, width) == 8 && offsetof(Native_DeepRetouchParameter, height) == 12 &&
              offsetof(Native_DeepRetouchParameter, fileName) == 16);
static_assert(sizeof(Native_DeepRefineParameter) == 24 && offsetof(Native_DeepRefineParameter, texture) == 0 &&
              offsetof(Native_DeepRefineParameter, width) == 8 && offsetof(Native_DeepRefineParameter, height) == 12 &&
              offsetof(Native_DeepRefineParameter, fileName) == 16);
static_assert(sizeof(Native_Oral) == 24 && offsetof(Native_Oral, NaturalTex) == 0 && offsetof(Native_Oral, width) == 8 &&
              offsetof(Native_Oral, height) == 12 && offsetof(Native_Oral, fileName) == 16);
static_assert(sizeof(Native_SpotParameter) == 24 && offsetof(Native_SpotParameter, texture) == 0 &&
              offsetof(Native_SpotParameter, width) == 8 && offsetof(Native_SpotParameter, height) == 12 &&
              offsetof(Native_SpotParameter, fileName) == 16);

class Native_DeepRetouchEventArgs : public orvik::EventArgs {
public:
    Native_DeepRetouchEventArgs(const Native_DeepRetouchParameter& v, bool isHeal, bool isEqualized);
    void* texture;
    int32_t width;
    int32_t height;
    const char* fileName;
    bool isHeal;
    bool isEqualized;
};

class Native_DeepRefineEventArgs : public orvik::EventArgs {
public:
    Native_DeepRefineEventArgs(const Native_DeepRefineParameter& v, int32_t faceIndex, std::string refineType);
    void* texture;
    int32_t width;
    int32_t height;
    const char* fileName;
    std::string refineType;
    int32_t faceIndex;
};

class Native_OralEventArgs : public orvik::EventArgs {
public:
    Native_OralEventArgs(const Native_Oral& v, std::string faceIndex);
    void* OralTex;
    int32_t width;
    int32_t height;
    const char* fileName;
    std::string faceIndex;
};

class Native_EditSpotEventArgs : public orvik::EventArgs {
public:
    explicit Native_EditSpotEventArgs(const Native_SpotParameter& v);
    void* texture;
    int32_t width;
    int32_t height;
    const char* fileName;
};

// Completion callbacks of the requests; `param` points to the record named in each comment.
using OnDeepRetouchCompleteDelegate = void (*)(void* param /* Native_DeepRetouchParameter */, bool isHeal,
                                               bool isEqualized);
using OnDeepFaceRefineCompleteDelegate = void (*)(void* param /* Native_DeepRefineParameter */, int32_t faceIndex,
                                                  const char* refineType);
using onOralEventCompleteDelegate = void (*)(void* param /* Native_Oral */, const char* faceIndex);
using OnSpotDectedDelegate = void (*)(void* param /* Native_SpotParameter */);

using TextureRef = std::shared_ptr<orvik::gpu::Texture>;

class ZR_CallNativeUniversal {
public:
    ZR_CallNativeUniversal() = delete;

    // A face record with every byte 0.
    static orvik::host::NativeFacesData GetNativeFaceData();

    static void ReportSkyChangeRenderComplete(float cx, float cy, float width, float height);
    static void ReportTextboxInfos(const std::string& uid, bool isMemoji, const std::string& layerId, float cx,
                                   float cy, float width, float height, float rotateAngle, float scaleX,
                                   float scaleY);
    static void ReportSelectTextItemInfos(const std::string& uid, bool isMemoji, const std::string& baseParameters,
                                          const std::string& floatParameters, const std::string& colorParameters,
                                          const std::string& enumsParameters, const std::string& boolParameters,
                                          const std::string& opacityParameters);
    static void ReportTextPrepareInfos(const std::string& uid, bool isMemoji, const std::string& layerId, float cx,
                                       float cy, float width, float height, float rotateAngle, float scaleX,
                                       float scaleY);
    static void ReportLoadUnicodeFailInfo(const std::string& uid, const std::string& unicode,
                                          const std::string& fontName);
    static void ReportTextBGNormalizeSize(float w, float h);

    static void OnDeepRetouchStartProcess(const TextureRef& bgTex, int32_t width1, int32_t height1, bool isHeal,
                                          bool isEqualized, OnDeepRetouchCompleteDelegate delegateFunc);
    static void OnDeepFaceRefineStart(const TextureRef& bgTex, int32_t width1, int32_t height1, int32_t faceIndex,
                                      const std::string& refineType, OnDeepFaceRefineCompleteDelegate delegateFunc);
    static void onOralStart(const TextureRef& bgTex, int32_t width, int32_t height, const std::string& facePoint,
                            const std::string& faceIndex, const std::string& level,
                            onOralEventCompleteDelegate delegateFunc);
    static void OnSpotRemoveStartProcess(const TextureRef& bgTex, int32_t width1, int32_t height1,
                                         const TextureRef& maskTex, int32_t width2, int32_t height2, int32_t mode,
                                         const std::string& filePath, OnSpotDectedDelegate delegateFunc);

    static void ReportSelectTransformObjectInfo(const std::string& uid, int32_t transfromMode, bool needDeltaOffset,
                                                float cx, float cy, float width, float height, float rotateAngle);
    static void RepaintTransformObjectComplete(const std::string& uid, float cx, float cy, float width, float height,
                                               float rotateAngle);
};

}  // namespace ZRCoreRender::Native
