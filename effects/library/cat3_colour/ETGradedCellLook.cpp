/*
 * Splits incoming parameters between two cached children and this look's own fields, then draws in
 * two steps through one temporary. Values for the cell child are passed on as they arrive, while
 * the intensity and cell size wait in fields until DoBlit hands them over. The lookup has to run
 * first, since the cells take the texture it fills as their input.
 */
#include "effects/library/cat3_colour/ETGradedCellLook.h"

#include <algorithm>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::shared_ptr<ETEffect> ETGradedCellLook::LutEffect() { return GetOrCreateCacheEffect("3_2101_0"); }
std::shared_ptr<ETEffect> ETGradedCellLook::mosaicEffect() { return GetOrCreateCacheEffect(CellChildKey()); }

void ETGradedCellLook::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_ExternalTexOpacity)
        mosaicEffect()->SetupDoubleValue(key, shaderID, value);
    else if (key == F::S_Intensity)
        _Intensity = value;
    else if (key == CellSizeKey())
        CellSize() = std::clamp(value, 0.0, 1.0) * 0.95 + 0.05;
    else
        ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETGradedCellLook::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == F::S_ExtrenalTex1BlendMode || key == F::S_ExtrenalTex2BlendMode)
        mosaicEffect()->SetupIntegerValue(key, shaderID, value);
    else
        ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETGradedCellLook::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                          const std::string& name) {
    if (key == F::S_InputTexLut)
        LutEffect()->SetupUrlInputValue(key, shaderID, value, name);
    else if (key == F::S_ExtrenalTex1 || key == F::S_ExtrenalTex2)
        mosaicEffect()->SetupUrlInputValue(key, shaderID, value, name);
    else
        ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETGradedCellLook::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                        std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const double size = CellSize();
    // A key value of 0 or less is stored as exactly 0.05, so the comparison must include equality
    // for it to reach the copy.
    if (size <= _bss) return DoBlitByShaderID(F::P_InputTex, output, ext);

    const RenderTexturePtr t = GetTemporary(output->width(), output->height());
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETRenderStatus status = ETRenderStatus::Rendered;
    try {
        // Lookup grading: the 64-level 8x8-tile layout of a 512x512 texture, at the look's intensity.
        const std::shared_ptr<ETEffect> lut = LutEffect();
        lut->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
        lut->SetupVector4Value(F::S_ScaleAndOffset, F::P_ScaleAndOffset, orvik::Vector4(1.0f, 1.0f, 0.0f, 0.0f));
        lut->SetupVector4Value(F::S_LutDataParam, F::P_LutDataParam, orvik::Vector4(63.0f, 0.125f, 8.0f, 0.001953125f));
        lut->SetupVector4Value(F::S_LutControlParam, F::P_LutControlParam,
                               orvik::Vector4(1.0f, 0.0f, 0.0f, static_cast<float>(_Intensity)));
        lut->SetupDoubleValue(F::S_IsWideLutParam, F::P_IsWideLutParam, 0.0);
        lut->SetupDoubleValue(F::S_RevertY, F::P_RevertY, 1.0);
        status = lut->DoBlit(rfi, nrfi, t, 0, ext);

        const double w = t->width();
        const double h = t->height();
        const std::shared_ptr<ETEffect> cells = mosaicEffect();
        cells->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
        // The cell is size times a tenth of the width: size 0.525 gives 52.5 at width 1000 and 105
        // at width 2000, so cells keep their proportion to the picture.
        cells->SetupDoubleValue(CellSizeKey(), CellSizeID(), size * (w / 1000.0 * 100.0));
        // Reciprocals first, then pixel counts: 1000 x 500 gives (0.001, 0.002, 1000, 500).
        cells->SetupVector4Value(F::S_ImageSize, F::P_ImageSize,
                                 orvik::Vector4(static_cast<float>(1.0 / w), static_cast<float>(1.0 / h),
                                                static_cast<float>(w), static_cast<float>(h)));
        const ETRenderStatus cellStatus = cells->DoBlit(rfi, nrfi, output, 0, ext);
        // The cells are drawn whatever the lookup returned; a lookup status other than Rendered
        // wins over theirs.
        if (status == ETRenderStatus::Rendered) status = cellStatus;
    } catch (...) {
        // The release below the block is skipped when an exception leaves it, so this path needs
        // its own.
        ReleaseTemporary(t);
        throw;
    }
    ReleaseTemporary(t);
    return status;
}

}  // namespace ET
