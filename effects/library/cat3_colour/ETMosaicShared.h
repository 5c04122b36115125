#pragma once
// What the mosaic effects (lookup, cells, bead cells, pixelation, blur, tiles) share: their
// schemas, the table of the 25 tile blend modes and the copy / pass choice of the later versions
// (ETMosaicLaterDraw, the shared class of those versions).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::mosaic {

// The tile blend modes: ZRBlendModeEnum names and numbers from Normal 0 to Saturation 25, without
// Dissolve 13.
inline std::vector<std::pair<std::string, std::string>> TileModeItems() {
    return {{"Normal", "0"},        {"Screen", "1"},        {"Multiply", "2"},     {"Overlay", "3"},
            {"HardLight", "4"},     {"LinearLight", "5"},   {"Darken", "6"},       {"VividLight", "7"},
            {"SoftLight", "8"},     {"ColorDodge", "9"},    {"Lighten", "10"},     {"DarkerColor", "11"},
            {"Color", "12"},        {"ColorBurn", "14"},    {"LinearBurn", "15"},  {"LinearDodge", "16"},
            {"LighterColor", "17"}, {"PinLight", "18"},     {"HardMix", "19"},     {"Difference", "20"},
            {"Exclusion", "21"},    {"Subtract", "22"},     {"Divide", "23"},      {"Hue", "24"},
            {"Saturation", "25"}};
}

// The tile blend modes (title, value) as a new List style on every call.
inline std::shared_ptr<ETEffectParamStyle> TileModeStyle() { return ETEffect::CreateListStyle(TileModeItems()); }

using ModeListFactory = std::shared_ptr<ETEffectParamStyle> (*)();

// The lookup grading with all its layout values.
inline ETEffectParamList LutParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexLut", ETParamType::RetainInput, "", "_InputTexLut");
    ETEffect::AddParamDesc(list, "_ScaleAndOffset", ETParamType::Vector4, "1, 1, 0, 0", "_ScaleAndOffset");
    ETEffect::AddParamDesc(list, "_LutDataParam", ETParamType::Vector4, "63, 0.125, 8, 0.001953125", "_LutDataParam");
    ETEffect::AddParamDesc(list, "_LutControlParam", ETParamType::Vector4, "1, 0, 0, 1", "_LutControlParam");
    ETEffect::AddParamDesc(list, "_IsWideLutParam", ETParamType::Double, "0", "_IsWideLutParam");
    ETEffect::AddParamDesc(list, "_RevertY", ETParamType::Double, "1", "_RevertY");
    return list;
}

// The lookup grading with a fixed layout: only the control vector remains.
inline ETEffectParamList FixedLutParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexLut", ETParamType::RetainInput, "", "_InputTexLut");
    ETEffect::AddParamDesc(list, "_LutControlParam", ETParamType::Vector4, "1, 0, 0, 0.9", "_LutControlParam");
    return list;
}

// The brick cells: cell size _Size, style pictures by address.
inline ETEffectParamList CellParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "0", "格子大小", ETEffect::CreateSliderStyle(0, 1000));
    ETEffect::AddParamDesc(list, "_ExtrenalTex1", ETParamType::UrlInput, "", "样式图1");
    ETEffect::AddParamDesc(list, "_ExtrenalTex1BlendMode", ETParamType::Int, "0", "混合模式", TileModeStyle());
    ETEffect::AddParamDesc(list, "_ExtrenalTex2", ETParamType::UrlInput, "", "样式图2");
    ETEffect::AddParamDesc(list, "_ExtrenalTex2BlendMode", ETParamType::Int, "0", "混合模式", TileModeStyle());
    ETEffect::AddParamDesc(list, "_ExternalTexOpacity", ETParamType::Double, "1", "混合程度", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// The bead cells and the tiles: cell size _BlurSize over the picture _ImageSize, style pictures as
// inputs; the blend amount defaults to `opacity`.
inline ETEffectParamList BeadParameters(const char* opacity,
                                        ModeListFactory modes = &TileModeStyle) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "0", "格子大小", ETEffect::CreateSliderStyle(0, 1000));
    ETEffect::AddParamDesc(list, "_ImageSize", ETParamType::Vector4, "1,1,1,1", "_ImageSize");
    ETEffect::AddParamDesc(list, "_ExternalTexOpacity", ETParamType::Double, opacity, "混合程度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ExtrenalTex1", ETParamType::RetainInput, "", "样式图1");
    ETEffect::AddParamDesc(list, "_ExtrenalTex1BlendMode", ETParamType::Int, "0", "混合模式1", modes());
    ETEffect::AddParamDesc(list, "_ExtrenalTex2", ETParamType::RetainInput, "", "样式图2");
    ETEffect::AddParamDesc(list, "_ExtrenalTex2BlendMode", ETParamType::Int, "0", "混合模式2", modes());
    return list;
}

inline ETEffectParamList PixelateParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "0", "_BlurSize");
    ETEffect::AddParamDesc(list, "_ImageSize", ETParamType::Vector4, "1, 1, 1, 1", "_ImageSize");
    return list;
}

inline ETEffectParamList BlurParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_BlurSigma", ETParamType::Double, "7", "_BlurSigma");
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "0", "_BlurSize");
    ETEffect::AddParamDesc(list, "_ImageSize", ETParamType::Vector4, "1, 1, 1, 1", "_ImageSize");
    return list;
}

// The later versions copy their input while the cell size (read back in single precision) is
// below 0.001; 0.001 itself is drawn.
inline bool CopiesCell(float cellSize) { return cellSize < 0.001f; }

// Pass 1 is the draw specialised for the look's own pair of modes; pass 0 serves every pair.
inline int CellPass(std::int32_t mode1, std::int32_t mode2, std::int32_t pair1, std::int32_t pair2) {
    return mode1 == pair1 && mode2 == pair2 ? 1 : 0;
}

// Which value is the cell size of a later version.
enum class CellSize { Size, BlurSize };

}  // namespace ET::mosaic

namespace ET {

// The draw of the later versions: ignores the pass index, copies _InputTex while the cell size
// (_Size or _BlurSize) is below 0.001, else draws pass 1 for the look's own pair of modes
// (kPair1, kPair2) and pass 0 for any other pair; kPair1 < 0: always pass 0.
template <class Base, mosaic::CellSize kSize, int kPair1, int kPair2>
class ETMosaicLaterDraw : public Base {
public:
    using Base::Base;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                          std::int32_t /*passIndex*/, const ETEffect::ExtProducer& ext = {}) override {
        using F = ETShaderFactory;
        if (mosaic::CopiesCell(this->GetMatFloat(kSize == mosaic::CellSize::Size ? F::P_Size : F::P_BlurSize)))
            return this->DoBlitByShaderID(F::P_InputTex, output, ext);
        const int pass = kPair1 < 0 ? 0
                                    : mosaic::CellPass(this->GetMatInteger(F::P_ExtrenalTex1BlendMode),
                                                       this->GetMatInteger(F::P_ExtrenalTex2BlendMode), kPair1, kPair2);
        return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    }
};

}  // namespace ET
