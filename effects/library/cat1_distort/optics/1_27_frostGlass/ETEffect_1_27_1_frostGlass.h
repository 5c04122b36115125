#pragma once
// ETEffect_1_27_1_frostGlass: the frosted glass of 1_27_0 split in two passes: a warp mapping drawn
// from the parameters alone into a texture kept across frames (pass 0), and the frosted picture
// read through it (pass 1). The mapping is redrawn only when "_Strength", "_Scale", "_Fusion",
// "_Smooth" or "_Style" arrived with another value, after a release or clear, or when the output
// size changed; otherwise a frame costs one pass.
//
// Each instance keeps its own mapping under its own key on the root effect ("warpMapping" and a
// number of the instance), with the output's size: instances of one effect tree never draw into,
// reuse or free each other's mapping, and a mapping of another size is made anew.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_27_1_frostGlass final : public ETEffect {
public:
    ETEffect_1_27_1_frostGlass();

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Smooth" and "_Style" (by key text) are recorded and mark a change when they differ from the
    // value recorded before; the value is stored in the material in every case.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Scale" (stored as 101 - value), "_Fusion" (stored as 11 - value) and "_Strength" (stored
    // unchanged) are recorded with the same change detection on the raw values; every other value
    // is stored unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The strength mapping of 1_27_0 stored through the base SetupDoubleValue (never a change).
    // Without a mapping, or with one of another size than the output, a mapping of the output's
    // size is made (NewRenderTexture, default format) and counts as a change. Unchanged: pass 1
    // over the output with "_InputTex1" = the mapping. Changed: the warning
    // "⚠️此次渲染时参数有变化，需要重新生成映射纹理!", pass 0 over the mapping, the change cleared,
    // then pass 1 as above. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The warning "⚠️DoRelease释放纹理", the mapping freed and forgotten, a change marked, then the
    // base DoRelease.
    void DoRelease() override;
    // The same with "⚠️DoClear释放纹理" and the base DoClear.
    void DoClear() override;

    // The key of this instance's mapping on the root effect, and the mapping held (or none).
    const std::string& WarpMappingKey() const { return warpMappingKey_; }
    const RenderTexturePtr& WarpMapping() const { return m_warpMappingTex; }
    bool ParamChanged() const { return m_paramChanged; }

private:
    void Record(double& field, double value);
    void Record(std::int32_t& field, std::int32_t value);
    void ForgetWarpMapping();

    std::string warpMappingKey_;
    RenderTexturePtr m_warpMappingTex;
    bool m_paramChanged = true;
    double m_Strength = 0.0;
    double m_Scale = 0.0;
    double m_Fusion = 0.0;
    std::int32_t m_Smooth = 1;
    std::int32_t m_Style = 0;
};

}  // namespace ET
