/*
 * Draws one marker per entry of the points table by running the effect's pass 0 once per point
 * over two temporaries, each pass reading what the last one drew. CanvasSize, supplied by the
 * variant, sets their size. An absent or empty table takes the plain input blit instead, so no
 * canvas size is needed then.
 */
#include "effects/library/cat0_builtin/0_100_showPoints/ETCat0ShowPoints.h"

#include <stdexcept>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETRenderStatus ETCat0ShowPointsStage::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (!output) throw std::invalid_argument("效果 key=" + EffectName() + " DoBlit: the output is null");
    const TexturePtr input = GetMatTexture(ETShaderFactory::P_InputTex);
    if (!pointsDict || pointsDict->empty()) return DoBlitByShaderID(ETShaderFactory::P_InputTex, output, ext);
    if (!input) throw std::invalid_argument("效果 key=" + EffectName() + " DoBlit: 没有输入纹理 _InputTex");

    const ETSizeEntity preview = PreviewSize();
    SetMatVector(ETShaderFactory::P_PreviewSize, orvik::Vector4(0, 0, float(preview.width), float(preview.height)));
    // Asked for before a temporary is taken, so a size that CanvasSize rejects leaves nothing to
    // release.
    const auto [w, h] = CanvasSize(input);
    RenderTexturePtr a = GetTemporary(w, h);
    RenderTexturePtr b = GetTemporary(w, h);
    try {
        Blit(input, a);
        for (const auto& [name, point] : *pointsDict) {
            SetMatTexture(ETShaderFactory::P_InputTex, a);
            SetMatVector(ETShaderFactory::P_Anchor, point);
            ETEffect::DoBlit(rfi, nrfi, b, 0, ext);
            // After the swap a holds the newest picture, for odd and even point counts alike, so
            // the closing Blit can read a.
            std::swap(a, b);
        }
        // The input goes back: the temporaries are the pool's again after this render.
        SetMatTexture(ETShaderFactory::P_InputTex, input);
        Blit(a, output);
    } catch (...) {
        SetMatTexture(ETShaderFactory::P_InputTex, input);
        ReleaseTemporary(a);
        ReleaseTemporary(b);
        throw;
    }
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    DebugSaveToTempForDoBlit(output, ext);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
