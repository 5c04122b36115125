#pragma once
// Draws a layer image through its clip transform (matrices, skew, camera distance), with motion
// tiling and motion-blur iterations when the record asks for them; "_Size" is the preview size
// of the frame context. The pass chosen by SetupValues is drawn whatever pass the caller asks.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat0_builtin/0_9_SPTR_MotionTile_MotionBlur_Antialiasing/ETCat0Sptr.h"

namespace ET {

class ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing final : public ETCat0SptrStage {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetupValues(const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& transformEntity, const RenderTexturePtr& input);
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t PassIndex() const { return _passIndex; }

private:
    std::int32_t _passIndex = 0;
};

}  // namespace ET
