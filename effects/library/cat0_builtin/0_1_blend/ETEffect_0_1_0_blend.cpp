/*
 * Blends a top layer over a bottom one in up to two steps. SetupValues only stores the inputs;
 * DoBlit then decides from the clip's first matrix whether the top layer needs cropping, draws
 * that crop into a temporary with its own pass, and leaves the blending to a cached child effect.
 */
#include "effects/library/cat0_builtin/0_1_blend/ETEffect_0_1_0_blend.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace cat0_builtin {
namespace {
// Gives a temporary back to the tree when the draw ends, thrown or not.
class ScopedCropTemporary {
public:
    using Release = std::function<void(const ETEffect::RenderTexturePtr&)>;
    // Accepts a null texture, which is the case without a crop; the destructor then skips the
    // release.
    ScopedCropTemporary(ETEffect::RenderTexturePtr rt, Release release) : rt_(std::move(rt)), release_(std::move(release)) {}
    ~ScopedCropTemporary() {
        if (rt_) release_(rt_);
    }
    // A copy would hand the same temporary back twice.
    ScopedCropTemporary(const ScopedCropTemporary&) = delete;
    ScopedCropTemporary& operator=(const ScopedCropTemporary&) = delete;

private:
    ETEffect::RenderTexturePtr rt_;
    Release release_;
};
}  // namespace
}  // namespace cat0_builtin

std::string ETEffect_0_1_0_blend::GetEffectDescription() { return "<0_1_0>[混合模式, 不做Alpha混合, 带区域裁剪]"; }
std::int32_t ETEffect_0_1_0_blend::GetVersion() { return 20221021; }
ETEffectParamList ETEffect_0_1_0_blend::GetParameters() { return {}; }

void ETEffect_0_1_0_blend::SetupValues(std::int32_t mode, double opacity,
                                       const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& clipTransform,
                                       const RenderTexturePtr& topTex, const RenderTexturePtr& botTex) {
    // Held weakly, so a clip that is gone by the time of the draw counts as having no transform.
    weakClipTransformEntity = clipTransform;
    effect_mode = mode;
    effect_opacity = opacity;
    topTexture = topTex;
    bottomTexture = botTex;
}

ETRenderStatus ETEffect_0_1_0_blend::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (!output) throw std::invalid_argument("效果 key=" + EffectName() + " DoBlit: the output is null");
    // Locked once, so the clip stays alive for the whole draw even if its owner lets go meanwhile.
    const std::shared_ptr<Modrel::MdPlanClipTransformEntity> clip = weakClipTransformEntity.lock();
    orvik::Matrix4x4 m = orvik::Matrix4x4::identity;
    if (clip && !clip->TransformMatrixs.empty()) m = clip->TransformMatrixs.front();

    TexturePtr top = topTexture;
    RenderTexturePtr crop;
    // A matrix other than the identity can only have come from clip, so clip is not null inside
    // this branch.
    if (!(m == orvik::Matrix4x4::identity)) {
        // Thrown before the temporary is taken, so there is nothing to give back.
        if (clip->TransformMatrixsInverse.empty())
            throw std::invalid_argument("效果 key=" + EffectName() + " 的裁剪变换没有逆矩阵 (TransformMatrixsInverse 为空)");
        crop = GetTemporary(output->width(), output->height());
    }
    // Declared at function scope because the child samples crop in the last line: a guard inside
    // the branch below would release the texture before the blend reads it.
    cat0_builtin::ScopedCropTemporary guard(crop, [this](const RenderTexturePtr& rt) { ReleaseTemporary(rt); });
    if (crop) {
        const ETSizeEntity preview = PreviewSize();
        SetupUrlInputValue(ETShaderFactory::S_InputTexTop, ETShaderFactory::P_InputTexTop, topTexture, "");
        SetupUrlInputValue(ETShaderFactory::S_InputTexBottom, ETShaderFactory::P_InputTexBottom, bottomTexture, "");
        SetupVector4Value(ETShaderFactory::S_InputTexSize, ETShaderFactory::P_InputTexSize,
                          orvik::Vector4(float(clip->renderSize.width), float(clip->renderSize.height), 0, 0));
        SetupMatrixValue(ETShaderFactory::S_TransformMatrix, ETShaderFactory::P_TransformMatrix, m);
        SetupMatrixValue(ETShaderFactory::S_TransformMatrixInverse, ETShaderFactory::P_TransformMatrixInverse,
                         clip->TransformMatrixsInverse.front());
        SetupVector4Value(ETShaderFactory::S_Size, ETShaderFactory::P_Size,
                          orvik::Vector4(float(preview.width), float(preview.height), 0, 0));
        SetupVector4Value(ETShaderFactory::S_CameraPos, ETShaderFactory::P_CameraPos,
                          orvik::Vector4(0, 0, clip->cameraZ, 0));
        // The qualified call runs this effect's own pass; an unqualified one would enter this
        // override again and recurse.
        ETEffect::DoBlit(rfi, nrfi, crop, 0, ext);
        top = crop;
    }

    const std::shared_ptr<ETEffect> child = GetOrCreateCacheEffect("2_999_0");
    // The child is cached, so its values are set anew for each draw; otherwise it could blend with
    // those of the previous one.
    child->SetupIntegerValue(ETShaderFactory::S_Mode, ETShaderFactory::P_Mode, effect_mode);
    child->SetupDoubleValue(ETShaderFactory::S_Opacity, ETShaderFactory::P_Opacity, effect_opacity);
    child->SetupIntegerValue(ETShaderFactory::S_UseAlpha, ETShaderFactory::P_UseAlpha, 0);
    // Passes the cropped layer if there is one and the untouched top texture otherwise.
    child->SetupUrlInputValue(ETShaderFactory::S_InputTexTop, ETShaderFactory::P_InputTexTop, top, "");
    child->SetupUrlInputValue(ETShaderFactory::S_InputTexBottom, ETShaderFactory::P_InputTexBottom, bottomTexture, "");
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_0_1_0_blend);

}  // namespace ET
