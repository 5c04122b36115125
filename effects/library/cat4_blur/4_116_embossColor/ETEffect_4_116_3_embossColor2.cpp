/*
 * Draws a strobing relief by handing the work to a cached child: each DoBlit turns the frame
 * context into a seed, and RenderStrobe turns the seed into the height and angle that child
 * 4_116_2 draws with. Equal seeds therefore give equal heights and angles.
 */
#include "effects/library/cat4_blur/4_116_embossColor/ETEffect_4_116_3_embossColor2.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat4_blur/4_116_embossColor/ETEmbossColorShared.h"

namespace ET {

std::string ETEffect_4_116_3_embossColor2::GetEffectDescription() { return "<4_116_3>[彩色浮雕(爆炸频闪)]"; }
std::int32_t ETEffect_4_116_3_embossColor2::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_4_116_3_embossColor2::GetParameters() {
    ETEffectParamList list;
    emboss::AddStrobeRows(list);
    return list;
}

std::int32_t ETEffect_4_116_3_embossColor2::StrobeSeed() const {
    const std::int64_t fps = FPS();
    // Without a frame rate the time per frame is infinite and the division undefined.
    if (fps < 1) return 0;
    const double tpf = 1.0 / static_cast<double>(fps);
    // The integer division holds the seed for a whole second: at 32 fps with TotalFrame 64, frames
    // 32 to 63 give (2 + 1) x 30 = 90.
    const double s = (std::fabs(tpf * static_cast<double>(TotalFrame())) + static_cast<double>(CurrentFrame() / fps)) * 30.0;
    return emboss::SeedFromValue(s);
}

ETRenderStatus ETEffect_4_116_3_embossColor2::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return emboss::RenderStrobe(*this, "4_116_2", StrobeSeed(), rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_116_3_embossColor2);

}  // namespace ET
