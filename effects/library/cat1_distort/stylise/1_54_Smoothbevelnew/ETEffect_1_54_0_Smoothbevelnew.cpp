/*
 * Draws a bevel by turning a picture into a relief and then lighting the picture with that relief.
 * DoBlit picks one of three routes by layer type; two of them work in temporary textures and share
 * ReliefAndLight, while the third renders the relief straight from the bound input. The passes
 * communicate through the material's "_InputTex", "_InputTex1" and "_Rect", so each binding has to
 * be set before the draw that reads it. Temporaries are released after the last draw that samples
 * them.
 */
#include "effects/library/cat1_distort/stylise/1_54_Smoothbevelnew/ETEffect_1_54_0_Smoothbevelnew.h"

#include <algorithm>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/framework/support/MdCommandBufferHelper.h"
#include "platform/gpu/CommandBuffer.h"

namespace ET {

using BevelF = ETShaderFactory;

namespace {

// These are pass indices in the effect's shader, so they have to change together with the order of
// its passes.
constexpr int kReliefPass = 3;
constexpr int kLightPass = 4;
constexpr int kRectanglePass = 5;

}  // namespace

std::string ETEffect_1_54_0_Smoothbevelnew::GetEffectDescription() { return "<1_54_0>[MX平滑斜面]"; }

std::int32_t ETEffect_1_54_0_Smoothbevelnew::GetVersion() { return 20240617; }

// Defaults are given as text whatever the parameter type, so a colour is written "1,1,1,1". The
// schema test compares names, order, defaults, labels and slider ranges, so an edit here needs the
// same edit there.
ETEffectParamList ETEffect_1_54_0_Smoothbevelnew::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Radius", ETParamType::Double, "10", "半径", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Angle_d", ETParamType::Double, "45", "角度-漫射", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Angle_s", ETParamType::Double, "45", "角度-高光", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Intensity_d", ETParamType::Double, "0.5", "强度-漫射", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity_s", ETParamType::Double, "1", "强度-高光", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Elevation_d", ETParamType::Double, "0", "高度-漫射", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Elevation_s", ETParamType::Double, "2.2", "高度-高光", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Spec", ETParamType::Int, "35", "迭代次数", CreateSliderStyle(1, 50));
    AddParamDesc(list, "_Color_d", ETParamType::Color, "1,1,1,1", "颜色-漫射");
    AddParamDesc(list, "_Color_s", ETParamType::Color, "1,1,1,1", "颜色-高光");
    // No slider range is attached, so zero and negative values can arrive; DoBlit raises them to 1
    // before dividing.
    AddParamDesc(list, "_Amount1", ETParamType::Int, "2", "下采样系数");
    AddParamDesc(list, "_Alpha_d", ETParamType::Double, "1", "0-1");
    AddParamDesc(list, "_Alpha_s", ETParamType::Double, "1", "0-1");
    return list;
}

// Works from the layer's own size, not the canvas reached so far. A size of 101 x 7 gives 111.1 x
// 7.7 and so 112 x 8. Single precision matters: 1080 * 1.1f rounds to exactly 1188, while a double
// product with the same constant lands just above it and would round up to 1189.
orvik::Vector2Int ETEffect_1_54_0_Smoothbevelnew::Expand(std::int64_t /*nrfi*/,
                                                         const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.privExpandedSize, 1.1f);
}

// Prefers the session's render buffer. Without a session, or when it holds no buffer, each call
// creates a separate one, so a caller that records and then executes must keep the pointer it
// received.
std::shared_ptr<orvik::gpu::CommandBuffer> ETEffect_1_54_0_Smoothbevelnew::CommandList() const {
    const std::shared_ptr<ETRenderSession> session = RenderSession();
    std::shared_ptr<orvik::gpu::CommandBuffer> cb = session ? session->cb_render : nullptr;
    if (!cb) cb = std::make_shared<orvik::gpu::CommandBuffer>("ETEffect_1_54_0_Smoothbevelnew");
    return cb;
}

// The requested pass index is ignored, because each route runs its own fixed sequence of passes.
// The reduction factor affects the default route alone.
ETRenderStatus ETEffect_1_54_0_Smoothbevelnew::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                      const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                      const ExtProducer& ext) {
    // The reduction divides the output's size: below 1 it would enlarge it (or divide by 0).
    const std::int32_t a = std::max(1, GetMatInteger(BevelF::P_Amount1));
    const TexturePtr in = GetMatTexture(BevelF::P_InputTex);
    switch (LayerType()) {
        case ETClipType::TextLayer:
        case ETClipType::VectorLayer:
            return DoBlitScreenRectangle(rfi, nrfi, output, ext);
        case ETClipType::AdjustmentLayer:
            return DoBlitAdjustment(rfi, nrfi, in, output, ext);
        default:
            return DoBlitReduced(rfi, nrfi, a, in, output, ext);
    }
}

// t1 is the source, t2 receives the relief and t3 the lit result. They must be three different
// textures, since each pass samples one while writing another. On return "_InputTex" still refers
// to t1, so callers bind t3 before copying the result out.
void ETEffect_1_54_0_Smoothbevelnew::ReliefAndLight(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& t1,
                                                    const RenderTexturePtr& t2, const RenderTexturePtr& t3,
                                                    const ExtProducer& ext) {
    SetupUrlInputValue(BevelF::S_InputTex, BevelF::P_InputTex, t1, "");
    // The ETEffect:: qualifier is essential: a plain DoBlit call would reach this class's override
    // and recurse without end.
    ETEffect::DoBlit(rfi, nrfi, t2, kReliefPass, ext);
    SetupUrlInputValue(BevelF::S_InputTex, BevelF::P_InputTex, t1, "");
    SetupUrlInputValue(BevelF::S_InputTex1, BevelF::P_InputTex1, t2, "");
    ETEffect::DoBlit(rfi, nrfi, t3, kLightPass, ext);
}

ETRenderStatus ETEffect_1_54_0_Smoothbevelnew::DoBlitScreenRectangle(std::int64_t rfi, std::int64_t nrfi,
                                                                     const RenderTexturePtr& output,
                                                                     const ExtProducer& ext) {
    const Modrel::MdRectangleUIPoint& corners = GetSPTR(nrfi).rectangleUiPoint;
    // All four corners are searched because a turned layer has no fixed leftmost or lowest corner.
    // Corners (-50,-80), (90,-40), (-90,40), (50,80) span -90..90 by -80..80, which in a 1080 x
    // 1920 preview gives the rectangle 446,876 to 634,1044.
    const double xs[] = {corners.bottom_left.x, corners.bottom_right.x, corners.top_left.x, corners.top_right.x};
    const double ys[] = {corners.bottom_left.y, corners.bottom_right.y, corners.top_left.y, corners.top_right.y};
    const float minX = static_cast<float>(*std::min_element(std::begin(xs), std::end(xs)));
    const float maxX = static_cast<float>(*std::max_element(std::begin(xs), std::end(xs)));
    const float minY = static_cast<float>(*std::min_element(std::begin(ys), std::end(ys)));
    const float maxY = static_cast<float>(*std::max_element(std::begin(ys), std::end(ys)));
    const ETSizeEntity preview = PreviewSize();
    const float W = static_cast<float>(preview.width), H = static_cast<float>(preview.height);
    // Corners are measured from the preview's centre, hence the added half size. The casts
    // truncate: 435.3 becomes 435 and 644.7 becomes 644.
    const int x0 = static_cast<int>(std::max(0.0f, W * 0.5f + minX - 4.0f));
    const int y0 = static_cast<int>(std::max(0.0f, H * 0.5f + minY - 4.0f));
    const int x1 = static_cast<int>(std::min(W, W * 0.5f + maxX + 4.0f));
    const int y1 = static_cast<int>(std::min(H, H * 0.5f + maxY + 4.0f));

    const std::shared_ptr<orvik::gpu::CommandBuffer> cb = CommandList();
    // Each edge is clamped at one end only, so a hidden layer yields an empty or reversed range.
    // In a 64 px wide preview, x from 40 to 60 gives x0 = 68 and x1 = 64. Returning here keeps
    // such sizes away from GetTemporary, and a zero-sized preview away from the divisions below.
    if (x1 <= x0 || y1 <= y0) {
        // The layer lies wholly off the preview: nothing of it is seen.
        Modrel::MdCommandBufferHelper::MdClear(*cb, output, orvik::Color(0, 0, 0, 0));
        Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cb);
        return ETRenderStatus::Rendered;
    }

    // Built from the truncated integers rather than the float bounds, so the fraction cut out
    // matches the temporaries' pixel size.
    const orvik::Vector4 rect(static_cast<float>(x0) / W, static_cast<float>(y0) / H, static_cast<float>(x1) / W,
                              static_cast<float>(y1) / H);
    const RenderTexturePtr t1 = GetTemporary(x1 - x0, y1 - y0);
    const RenderTexturePtr t2 = GetTemporary(x1 - x0, y1 - y0);
    const RenderTexturePtr t3 = GetTemporary(x1 - x0, y1 - y0);
    SetupVector4Value(BevelF::S_Rect, BevelF::P_Rect, rect);
    // "_InputTex" is not rebound first: this draw reads the picture already set on the material.
    ETEffect::DoBlit(rfi, nrfi, t1, kRectanglePass, ext);
    ReliefAndLight(rfi, nrfi, t1, t2, t3, ext);
    SetupUrlInputValue(BevelF::S_InputTex, BevelF::P_InputTex, t3, "");
    // t3 holds just the cut-out, so it is read whole; the earlier "_Rect" would select a part of
    // that part. The position in the output now comes from the corners passed to MdBlit.
    SetupVector4Value(BevelF::S_Rect, BevelF::P_Rect, orvik::Vector4(0, 0, 1, 1));
    Modrel::MdCommandBufferHelper::MdBlit(*cb, output, orvik::Vector2(rect.x, rect.y), orvik::Vector2(rect.z, rect.w),
                                         GetMaterial(), kRectanglePass, GetPropertyBlock().get(), true);
    ReleaseTemporary(t1);
    ReleaseTemporary(t2);
    ReleaseTemporary(t3);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ETEffect_1_54_0_Smoothbevelnew::DoBlitAdjustment(std::int64_t rfi, std::int64_t nrfi,
                                                                const TexturePtr& in, const RenderTexturePtr& output,
                                                                const ExtProducer& ext) {
    const ETSizeEntity preview = PreviewSize();
    const float W = static_cast<float>(preview.width), H = static_cast<float>(preview.height);
    // The inset is a fraction of the texture, not a pixel count. The same m places the picture in
    // t1 and selects the area read back from t3, so both must change together or the result
    // shifts.
    const orvik::Vector2 m(10.0f / W, 10.0f / H);
    const RenderTexturePtr t1 = GetTemporary(preview.width + 20, preview.height + 20);
    const RenderTexturePtr t2 = GetTemporary(preview.width + 20, preview.height + 20);
    const RenderTexturePtr t3 = GetTemporary(preview.width + 20, preview.height + 20);
    SetupUrlInputValue(BevelF::S_InputTex, BevelF::P_InputTex, in, "");
    SetupVector4Value(BevelF::S_Rect, BevelF::P_Rect, orvik::Vector4(0, 0, 1, 1));
    Modrel::MdCommandBufferHelper::MdBlit(*CommandList(), t1, m, orvik::Vector2(1.0f - m.x, 1.0f - m.y),
                                         GetMaterial(), kRectanglePass, GetPropertyBlock().get(), true);
    ReliefAndLight(rfi, nrfi, t1, t2, t3, ext);
    SetupUrlInputValue(BevelF::S_InputTex, BevelF::P_InputTex, t3, "");
    // Here the inset moves from the destination to the source: the inner area of t3 is stretched
    // over the whole output, leaving the margin behind.
    SetupVector4Value(BevelF::S_Rect, BevelF::P_Rect, orvik::Vector4(m.x, m.y, 1.0f - m.x, 1.0f - m.y));
    ETEffect::DoBlit(rfi, nrfi, output, kRectanglePass, ext);
    ReleaseTemporary(t1);
    ReleaseTemporary(t2);
    ReleaseTemporary(t3);
    return ETRenderStatus::Rendered;
}

// Expects a reduction of at least 1, which DoBlit ensures. Division is by integers: 64 x 48 with 3
// gives 21 x 16, and with 50 gives 1 x 0, raised to 1 x 1.
ETRenderStatus ETEffect_1_54_0_Smoothbevelnew::DoBlitReduced(std::int64_t rfi, std::int64_t nrfi,
                                                             std::int32_t reduction, const TexturePtr& in,
                                                             const RenderTexturePtr& output, const ExtProducer& ext) {
    // A factor above the output's size would leave no pixel: the relief keeps at least one per axis.
    const RenderTexturePtr relief =
        GetTemporary(std::max(1, output->width() / reduction), std::max(1, output->height() / reduction));
    // The relief comes first because the lighting samples it. Only the relief is reduced; the
    // lighting runs at the output's full size with the unreduced picture.
    ETEffect::DoBlit(rfi, nrfi, relief, kReliefPass, ext);
    SetupUrlInputValue(BevelF::S_InputTex, BevelF::P_InputTex, in, "");
    SetupUrlInputValue(BevelF::S_InputTex1, BevelF::P_InputTex1, relief, "");
    ETEffect::DoBlit(rfi, nrfi, output, kLightPass, ext);
    ReleaseTemporary(relief);
    return ETRenderStatus::Rendered;
}

// Registration lets the framework create this class from its key, 1_54_0, without the caller
// naming the type.
ET_REGISTER_EFFECT(ETEffect_1_54_0_Smoothbevelnew);

}  // namespace ET
