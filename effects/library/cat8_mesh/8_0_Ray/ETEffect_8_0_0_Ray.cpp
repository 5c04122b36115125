/*
 * Draws a layer as a rotated textured card, shaded with a pattern that is rendered beforehand and
 * then reused. DoBlit fills the pattern texture through RenderPattern if there is none, binds it
 * as an input, works out the card's sizes, fetches a matching quad from the mesh cache and draws
 * it. The texture and the cached meshes outlive a single call, and DoClear drops both, so the next
 * DoBlit builds them again.
 */
#include "effects/library/cat8_mesh/8_0_Ray/ETEffect_8_0_0_Ray.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/framework/support/ETMath.h"
#include "platform/gpu/Texture.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_8_0_0_Ray::GetEffectDescription() { return "<8_0_0>[3DRay]"; }
std::int32_t ETEffect_8_0_0_Ray::GetVersion() { return 20240204; }

ETEffectParamList ETEffect_8_0_0_Ray::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_InputTex1", ETParamType::AutoCreateInput, "", "底纹");
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0, 0, 0, 0", "旋转");
    return list;
}

std::shared_ptr<ETEffect_5_29_0_HexagonalArray> ETEffect_8_0_0_Ray::effect5_29_0() {
    return ETCachedChildAs<ETEffect_5_29_0_HexagonalArray>(*this, "5_29_0");
}

void ETEffect_8_0_0_Ray::RenderPattern() {
    const auto record = ExpandSize();
    orvik::Vector2Int size;
    // The record's size before enlargement is used, so a 1080 x 1920 layer on a 1620 x 2880 canvas
    // gets a 1080 x 1920 pattern.
    if (record) {
        size = record->privExpandedSize;
    } else {
        const ETSizeEntity preview = PreviewSize();
        size = orvik::Vector2Int(preview.width, preview.height);
    }
    ETDebug::Assert(size.x > 0 && size.y > 0, [&] {
        return "<8_0_0> 底纹尺寸无效 " + std::to_string(size.x) + "x" + std::to_string(size.y);
    });
    _texIn1 = NewRenderTexture(_texIn1Key, size.x, size.y, 0, orvik::gpu::RenderTextureFormat::Default,
                               RenderTextureReadWrite::Default, 1);
    auto speed = std::make_shared<ETEffectParamSumHelper>();
    speed->SetupValue(0);
    const TexturePtr noise = GetMatTexture(F::P_InputTexNoise);
    auto child = effect5_29_0();
    // Arguments are positional: 0.6 is the cell size, -1 the blend mode that draws the pattern
    // alone, 0.03 the scale and 0.05 the smoothing. One zero-valued helper fills both speed slots.
    child->SetupParams(noise, orvik::Color(1, 1, 1, 1), 0, 0.6, 0, 0, -1, 0.03, 0, orvik::Vector4(1, 1, 1, 1), 1, 0, 0,
                       0, 0.05, 1, speed, 0, noise, 0, 0, speed, 0);
    child->DoBlit(0, 0, _texIn1, 0, {});
}

ETRenderStatus ETEffect_8_0_0_Ray::DoBlit(std::int64_t /*rfi*/, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<8_0_0> 没有输出纹理"); });
    prepareEffectZoneInfo(nrfi);
    // The null test is the only trigger, so a later change of size or noise leaves the pattern as
    // it is until DoClear.
    if (!_texIn1) RenderPattern();
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, _texIn1, "");
    const orvik::Vector4 r = GetMatVector(F::P_Rotation);
    const ray_card::Sizes s =
        ray_card::CardSizes(*this, LayerType() == ETClipType::ResourceLayer, *output, "<8_0_0>");
    // With a factor of 1.5 the texture coordinates run from 0.5 - 0.5 / 1.5 = 1/6 to 5/6; a factor
    // of 1 gives 0 to 1.
    const ETRayMeshCache::MeshKeyValue& entry = cacheKeyValue.GetMesh(
        s.orgSize, s.expandSize, 2, 2, ETRayMeshCache::Layout::Card, IsVectorLayer() ? 1.0f : fangda);
    ray_card::DrawCard(*this, output, entry.mesh, ray_card::Model(r), ray_card::View(s.expandSize),
                       ray_card::Projection(s.orgSize));
    DebugSaveToTempForDoBlit(output, [&ext] { return std::string("[P.0]") + (ext ? ext() : std::string()); });
    return ETRenderStatus::Rendered;
}

void ETEffect_8_0_0_Ray::DoClear() {
    cacheKeyValue.Clear();
    ETRayMeshEffect::DoClear();
    if (_texIn1) {
        FreeRenderTexture(_texIn1Key);
        // Resetting the pointer is what makes DoBlit render the pattern again.
        _texIn1.reset();
    }
}

ET_REGISTER_EFFECT(ETEffect_8_0_0_Ray);

}  // namespace ET
