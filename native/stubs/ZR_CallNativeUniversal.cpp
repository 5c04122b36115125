/*
 * Copies the callback records into event-argument objects, builds a zeroed face record, and gives
 * the reports and requests empty bodies. The constructors copy texture and fileName as bare
 * pointers, so whatever these point to must outlive the use of the event object. Text passed as a
 * separate argument is owned by the event instead. Since the requests drop their delegate, no
 * caller may wait for a completion.
 */
#include "native/stubs/ZR_CallNativeUniversal.h"

#include <cstring>
#include <utility>

namespace ZRCoreRender::Native {

Native_DeepRetouchEventArgs::Native_DeepRetouchEventArgs(const Native_DeepRetouchParameter& v, bool isHeal_,
                                                         bool isEqualized_)
    : texture(v.texture), width(v.width), height(v.height), fileName(v.fileName), isHeal(isHeal_),
      isEqualized(isEqualized_) {}

// The initialisers follow the order in which the members are declared, refineType before
// faceIndex, and not the order of the parameters.
Native_DeepRefineEventArgs::Native_DeepRefineEventArgs(const Native_DeepRefineParameter& v, int32_t faceIndex_,
                                                       std::string refineType_)
    : texture(v.texture), width(v.width), height(v.height), fileName(v.fileName), refineType(std::move(refineType_)),
      faceIndex(faceIndex_) {}

// The record's NaturalTex becomes OralTex here. faceIndex is text in this event, while the refine
// event carries a number.
Native_OralEventArgs::Native_OralEventArgs(const Native_Oral& v, std::string faceIndex_)
    : OralTex(v.NaturalTex), width(v.width), height(v.height), fileName(v.fileName), faceIndex(std::move(faceIndex_)) {}

Native_EditSpotEventArgs::Native_EditSpotEventArgs(const Native_SpotParameter& v)
    : texture(v.texture), width(v.width), height(v.height), fileName(v.fileName) {}

orvik::host::NativeFacesData ZR_CallNativeUniversal::GetNativeFaceData() {
    orvik::host::NativeFacesData data;
    // Initialising with braces need not clear the filler bytes, hence memset. The zeroed record is
    // valid input for CopyFacesData: with faceCount 0 a null points is accepted.
    std::memset(&data, 0, sizeof data);  // every byte, the alignment filler included
    return data;
}

// No host takes these reports or requests: each returns at once, and no callback is called.
void ZR_CallNativeUniversal::ReportSkyChangeRenderComplete(float, float, float, float) {}
// The seven floats are, in order, cx, cy, width, height, rotateAngle, scaleX and scaleY; the
// compiler cannot notice two of them swapped.
void ZR_CallNativeUniversal::ReportTextboxInfos(const std::string&, bool, const std::string&, float, float, float,
                                                float, float, float, float) {}
// After the flag come six strings of the same type: base, float, color, enums, bool and opacity
// parameters. Only their order tells them apart.
void ZR_CallNativeUniversal::ReportSelectTextItemInfos(const std::string&, bool, const std::string&,
                                                       const std::string&, const std::string&, const std::string&,
                                                       const std::string&, const std::string&) {}
void ZR_CallNativeUniversal::ReportTextPrepareInfos(const std::string&, bool, const std::string&, float, float, float,
                                                    float, float, float, float) {}
void ZR_CallNativeUniversal::ReportLoadUnicodeFailInfo(const std::string&, const std::string&, const std::string&) {}
void ZR_CallNativeUniversal::ReportTextBGNormalizeSize(float, float) {}
void ZR_CallNativeUniversal::OnDeepRetouchStartProcess(const TextureRef&, int32_t, int32_t, bool, bool,
                                                       OnDeepRetouchCompleteDelegate) {}
void ZR_CallNativeUniversal::OnDeepFaceRefineStart(const TextureRef&, int32_t, int32_t, int32_t, const std::string&,
                                                   OnDeepFaceRefineCompleteDelegate) {}
void ZR_CallNativeUniversal::onOralStart(const TextureRef&, int32_t, int32_t, const std::string&, const std::string&,
                                         const std::string&, onOralEventCompleteDelegate) {}
// The first texture and size belong to the background, the second to the mask; the last integer is
// the mode.
void ZR_CallNativeUniversal::OnSpotRemoveStartProcess(const TextureRef&, int32_t, int32_t, const TextureRef&, int32_t,
                                                      int32_t, int32_t, const std::string&, OnSpotDectedDelegate) {}
void ZR_CallNativeUniversal::ReportSelectTransformObjectInfo(const std::string&, int32_t, bool, float, float, float,
                                                             float, float) {}
void ZR_CallNativeUniversal::RepaintTransformObjectComplete(const std::string&, float, float, float, float, float) {}

}  // namespace ZRCoreRender::Native
