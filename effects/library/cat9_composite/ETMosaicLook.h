#pragma once
// What the mosaic looks (cross-stitch 9_15, fuse beads 9_16, bricks 9_17) share: the user cell size
// 0..1 kept as a field of 0.05..1, the copy below the smallest cell, the working temporary sized
// by the narrower of input and output, and, for the fuse beads and the bricks, the routing of
// their values to the lookup and cell children and the chain lookup -> cells -> mask.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

namespace mosaic_look {

// The smallest cell size; a field at or below it copies the input.
inline constexpr double kSmallestCell = 0.05;

// The user value v as the cell-size field: clamp(v, 0, 1) × 0.95 + 0.05.
double CellSizeField(double v);

// The working size: the input's width and height when the input is narrower than the output,
// else the output's.
orvik::Vector2Int WorkingSize(const orvik::gpu::Texture* input, const orvik::gpu::Texture& output);

// (1 / w, 1 / h, w, h) in single precision.
orvik::Vector4 ImageSize(int w, int h);

// The cell size in pixels for a picture w pixels wide: field × (w / 1000 × 100).
double CellPixels(double field, int w);

// The schema of the fuse-bead and brick looks: "_InputTex", "_InputTexLut" (<pictures>_lut.png),
// the cell size under cellKey (0.3, "格子大小"), "_ExtrenalTex1" (<pictures>_tex1.jpg), its mode
// (16), "_ExtrenalTex2" (<pictures>_tex2.jpg), its mode (tile2Mode), "_ExternalTexOpacity"
// (opacity) and "_Intensity" (intensity), the modes listed as the tiles list them.
ETEffectParamList CellLookParameters(const std::string& cellKey, const std::string& pictures, const char* tile2Mode,
                                     const char* opacity, const char* intensity);

}  // namespace mosaic_look

// The look's draw: at a cell-size field of at most _bss a copy of _InputTex (Rendered); otherwise
// the chain of the look with one temporary T of the working size, released before it returns
// Rendered whatever the children answered.
class ETMosaicLook : public ETEffect {
public:
    using ETEffect::ETEffect;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    static constexpr double _bss = mosaic_look::kSmallestCell;

    // The cell-size field (1 until a value is set).
    virtual double CellSizeField() const = 0;

protected:
    virtual void RenderChain(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                             const RenderTexturePtr& work, const RenderTexturePtr& output, const ExtProducer& ext) = 0;
};

// The fuse-bead and brick looks: lookup 3_2101_1 of the input into the output, the cell child of
// the output into T (cell size after the width of T), the mask 2_60_0 of the input over T into the
// output. Their style pictures, blend modes and blend amount go to the cell child, the lookup
// picture to the lookup; "_Intensity" stays in its field.
class ETMosaicCellLook : public ETMosaicLook {
public:
    using ETMosaicLook::ETMosaicLook;
    // The cell-size key: the field; "_Intensity": its field; "_ExternalTexOpacity": the cell child.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_ExtrenalTex1BlendMode", "_ExtrenalTex2BlendMode": the cell child.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_InputTexLut": the lookup; "_ExtrenalTex1", "_ExtrenalTex2": the cell child.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;

    double _Intensity = 1.0;

protected:
    // The key of the cell size on the look and on the cell child ("_BlurSize" or "_Size").
    virtual const std::string& CellSizeKey() const = 0;
    virtual void KeepCellSizeField(double field) = 0;
    virtual std::shared_ptr<ETEffect> LutChild() = 0;
    virtual std::shared_ptr<ETEffect> CellChild() = 0;
    // What the lookup gets after its input and before its draw (nothing by default).
    virtual void PrepareLut(ETEffect& /*lut*/) {}

    std::shared_ptr<ETEffect> MaskChild();
    void RenderChain(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input, const RenderTexturePtr& work,
                     const RenderTexturePtr& output, const ExtProducer& ext) override;
};

}  // namespace ET
