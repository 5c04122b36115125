#pragma once
// The halftones of category 5: printed-screen looks of the layer image. Dots (5_12_0 and its
// area-true grey version 5_12_1, which the halftone glow of category 9 draws as a child), lines
// (5_13_0), a net of squares over a blurred copy (5_16_0) and four rotated dot screens with an
// optional blur of the result (5_90_0).
//
// The CPU side prepares what the shaders read: the cell grid and the screen rotations of the dots
// and lines, the blur strength under the nets, the four screen rotations of the CMYK screens.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

// The dots and lines share their operations (each class derives from ETEffect directly):
//  SetupDoubleValue: "_Angle" v (degrees): a = fmod(360 - v, 360); "_Rotation" =
//    (cos θ1, sin θ1, v, 0) and then "_Rotation1" = (cos θ2, sin θ2, v, 0) with
//    θ1 = a (-3.1415926) / 180 and θ2 = (360 - a) (-3.1415926) / 180; "_Angle" itself is not
//    written. Any other key: the base.
//  DoBlit: "_TileSize" = (tile / w, tile / h, w / 2 / tile, h / 2 / tile) with tile = w / "_Amount"
//    for the size w x h of the "_InputTex" texture, "_RatioWtoH" = w / h; then pass 0 into
//    output whatever passIndex is, returning Rendered. Without an input texture the draw fails
//    naming the key ("半色调 <key> 缺少输入纹理 _InputTex").
#define ET_HALFTONE_SCREEN_OPERATIONS                                                                              \
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;                  \
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex, \
                          const ExtProducer& ext = {}) override;

// Halftone dots: round dots whose radius grows linearly with the darkness of their cell.
class ETEffect_5_12_0_halftoneDots final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ET_HALFTONE_SCREEN_OPERATIONS
};

// Halftone dots whose area (not radius) follows the darkness, so the mean grey is kept.
class ETEffect_5_12_1_halftoneDots final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ET_HALFTONE_SCREEN_OPERATIONS
};

// Halftone lines: parallel lines whose width grows with the darkness.
class ETEffect_5_13_0_halftoneLines final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ET_HALFTONE_SCREEN_OPERATIONS
};

// A net of squares of "_Size" pixels laid over a blurred copy of the input (blur child 4_6_5).
class ETEffect_5_16_0_halftoneNets final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_InputTex" also goes to the blur child (first), then every key to the base.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // "_Size" s also sets the child's "_Intensity" = 406 s^-0.75 + 3.7 (first), then the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The child blurs the input into a temporary of the output's size, handed in as
    // "_InputTexGauss"; then the nets pass passIndex into output; its status is returned.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The Dual Kawase blur under the squares, child "4_6_5".
    std::shared_ptr<ETEffect> Effect_4_6_5();
};

// Four dot screens (at "_Angle" + 0, 15, 45 and 75 degrees), with an optional blur (4_6_8).
class ETEffect_5_90_0_halftoneCMYK final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // (cos t, sin(-t), -t, angle) with t = fmod(angle + start, 360) / 57.29577951308232 when
    // clockwise, fmod(360 - start - angle, 360) / 57.29577951308232 otherwise.
    static orvik::Vector4 BuildRotateInfo(double angle, double start, bool clockwise);

    // "_Angle" A sets the eight screen vectors (A, 360 - A, A + 15, ..., 360 - (A + 75)) and is
    // not written; "_Intensity" is kept in _blur only; others go to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Pass 1 applied to pass 0 of the input; blurred by 4_6_8 with min(20, r _blur 10) when
    // _blur > 0. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    double Blur() const { return _blur; }

private:
    double _blur = 0;
};

}  // namespace ET
