#pragma once
// ETEffect_1_45_0_kaleidoscope: repeats a sector of the picture around a centre "_Amount" times,
// plainly (pass 0) or with every other sector mirrored (pass 1, "_Mode" 1), turned by "_Angle".
// It adapts to rotated vector and text layers (ETEffectRVAdapter) and grows the canvas to cover
// the picture's diagonal, so the repeated sectors reach the corners.
#include <cstdint>
#include <string>

#include "effects/framework/support/ETEffectRVAdapter.h"

namespace ET {

class ETEffect_1_45_0_kaleidoscope final : public ETEffectRVAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // By property: "_Mode" only sets the mirrored flag (value 1) and is not stored; "_Amount" is
    // kept and stored; every other value is stored.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Angle" is kept (degrees) and not stored; every other value is stored.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The effect zone of the frame, "_PreviewSize" (0, 0, preview width, height), "_ShowPoint" 1
    // when the parameter is 1 or the context shows handles; then BlitMirror or BlitNormal.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // With n = sectors(): one sector is a copy of the input. Otherwise a = 360 / n degrees:
    // "_Ratio" tan a, "_Rotation1" the turn by a, "_Rotation" the turn by "_Angle" (clockwise
    // infos); pass 0.
    ETRenderStatus BlitNormal(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output);
    // With n = sectors(): "_Ratio" 1 for 2 sectors, else tan(180 - 180 / n); "_Rotation1" the
    // turn by 360 / n, "_Rotation" the turn by "_Angle" counter-clockwise, "_Rotation2" the turn
    // by 0 (odd n) or 180 / n (even n); pass 1.
    ETRenderStatus BlitMirror(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output);

    using ETEffectRVAdapter::ExpandResourceLayer;
    // privExpandedSize x max(r, d), rounded up: d = min(3.3, diagonal / longer side), r the
    // height growth the adapter asks for (without fill).
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    bool mirrored() const { return _mirrored; }
    std::int32_t amount() const { return _amount; }
    // The number of sectors drawn: "_Amount", at least 1 (the slider's minimum). An amount of 0
    // or below would divide the turn by zero or fold backwards; it draws one sector instead.
    std::int32_t sectors() const;
    double angle() const { return _angle; }

private:
    bool _mirrored = false;
    std::int32_t _amount = 1;
    double _angle = 0;
};

}  // namespace ET
