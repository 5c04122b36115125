/*
 * Turns a dictionary of points into a chain of shader passes, each reading one temporary and
 * writing the other. SetupParams comes first, since DoBlit takes the texture, size and points from
 * what it stored. The dictionary stays shared with the caller, so changes made to it before a blit
 * are drawn.
 */
#include "effects/library/cat0_builtin/ETEffect_0_100_1_showPoints.h"

#include <stdexcept>
#include <utility>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_0_100_1_showPoints::GetEffectDescription() { return "<0_100_1>[绘制UI点]"; }
std::int32_t ETEffect_0_100_1_showPoints::GetVersion() { return 20240409; }

// Only the texture is a declared parameter; the points and _Size come in through SetupParams
// alone.
ETEffectParamList ETEffect_0_100_1_showPoints::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    return list;
}

void ETEffect_0_100_1_showPoints::SetupParams(const TexturePtr& _InputTex, const std::shared_ptr<PointsDict>& points,
                                           const orvik::Vector4& _Size) {
    SetupUrlInputValue(ETShaderFactory::S_InputTex, ETShaderFactory::P_InputTex, _InputTex, "");
    SetupVector4Value(ETShaderFactory::S_Size, ETShaderFactory::P_Size, _Size);
    pointsDict = points;
}

ETRenderStatus ETEffect_0_100_1_showPoints::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                          const ExtProducer& ext) {
    if (!output) throw std::invalid_argument("效果 key=" + EffectName() + " DoBlit: the output is null");
    const TexturePtr input = GetMatTexture(ETShaderFactory::P_InputTex);
    // A null dictionary counts as empty. This exit precedes the input and size checks, so a plain
    // copy needs no valid _Size.
    if (!pointsDict || pointsDict->empty()) return DoBlitByShaderID(ETShaderFactory::P_InputTex, output, ext);
    if (!input) throw std::invalid_argument("效果 key=" + EffectName() + " DoBlit: 没有输入纹理 _InputTex");

    const ETSizeEntity preview = PreviewSize();
    SetMatVector(ETShaderFactory::P_PreviewSize, orvik::Vector4(0, 0, float(preview.width), float(preview.height)));
    const orvik::Vector4 sizeVec = GetMatVector(ETShaderFactory::P_Size);
    // The cast drops fractions: 100.7 becomes 100, and 0.9 becomes 0 and is refused below.
    const std::int32_t w = static_cast<std::int32_t>(sizeVec.z), h = static_cast<std::int32_t>(sizeVec.w);
    if (w < 1 || h < 1)
        throw std::invalid_argument("效果 key=" + EffectName() + " 的 _Size 不是有效的尺寸: " + std::to_string(sizeVec.z) +
                                    " x " + std::to_string(sizeVec.w));
    RenderTexturePtr a = GetTemporary(w, h);
    RenderTexturePtr b = GetTemporary(w, h);
    try {
        Blit(input, a);
        for (const auto& [name, point] : *pointsDict) {
            SetMatTexture(ETShaderFactory::P_InputTex, a);
            SetMatVector(ETShaderFactory::P_Anchor, point);
            // The qualified call runs the base class's blit; an unqualified one would enter this
            // override again without end.
            ETEffect::DoBlit(rfi, nrfi, b, 0, ext);
            // After the swap a holds the newest image, so it is the one copied out, whatever the
            // number of points.
            std::swap(a, b);
        }
        // The input goes back: the temporaries are the pool's again after this render.
        SetMatTexture(ETShaderFactory::P_InputTex, input);
        Blit(a, output);
    } catch (...) {
        // A pass may have failed with a temporary bound as input, so the real input is put back
        // before both are released.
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
