/*
 * Supplies the curl shader with the layer's geometry. The parameter list offers the bent edge, the
 * angle, the start and the end adjustments, and SetupDoubleValue converts the angle as it is
 * stored. Expand sizes the enlarged canvas, and DoBlit later uses the resulting record to find the
 * layer inside it. A vector layer outside a motion tile replaces that geometry with its on-screen
 * corners. Whichever source applies, DoBlit stores the values before the base class draws.
 */
#include "effects/library/cat1_distort/geometry/1_28_curl/ETCurlBase.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

ETEffectParamList ETCurlBase::CurlParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Anchor", ETParamType::Int, "0", "原点",
                 CreateListStyle(Items{{"左", "0"}, {"右", "1"}, {"顶部", "2"}, {"底部", "3"}}));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0.0", "角", CreateSliderStyle(-180, 180));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0.0", "开始", CreateSliderStyle(0, 1));
    // What happens ahead of the start point: "0" freezes, "1" bends to the same side, "2" bends to
    // the opposite side.
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "开始之前",
                 CreateListStyle(Items{{"冻结", "0"}, {"弯曲到同侧", "1"}, {"弯曲到对面", "2"}}));
    AddParamDesc(list, "_AnchorPrev", ETParamType::Double, "0.75", "调整首端", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_AnchorNext", ETParamType::Double, "0.25", "调整尾端", CreateSliderStyle(0, 1));
    return list;
}

void ETCurlBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The divisor's sign sets the turning sense: 90 becomes about 1.571 with the positive divisor
    // and -1.571 with the negative one.
    if (key == "_Angle") value /= AngleDivisor();
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

orvik::Vector2Int ETCurlBase::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 3.3f);
}

ETRenderStatus ETCurlBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    orvik::Vector2 a(0, 0), b(0, 1), c(1, 0), d(1, 1);
    float s = 1.0f;
    // Without a record the corners stay the unit square and the scale stays 1, so the layer fills
    // the canvas.
    if (const auto record = ExpandSize()) {
        auto map = [&](float x, float y) {
            return Modrel::MdExpandSizeEntity::算法_计算点位_左下为0_右上为1({x, y}, record->expandedSize,
                                                                             record->oriRenderSize);
        };
        a = map(0, 0);
        b = map(0, 1);
        c = map(1, 0);
        d = map(1, 1);
        // The casts keep the fraction: 330 over 100 gives 3.3, not 3. This width ratio serves both
        // axes.
        s = static_cast<float>(record->expandedSize.x) / static_cast<float>(record->oriRenderSize.x);
    }
    double ratioWtoH = static_cast<double>(output->width()) / static_cast<double>(output->height());
    double ratioHtoW = 1.0 / ratioWtoH;
    double scaleX = s, scaleY = s, rotationZ = 0.0;

    const Modrel::MdPlanClipTransformEntity& sptr = GetSPTR(nrfi);
    if (IsVectorLayer() && sptr.MotionTileMode == 0) {
        const ETSizeEntity preview = PreviewSize();
        const double W = preview.width, H = preview.height;
        const Modrel::MdRectangleUIPoint& r = sptr.rectangleUiPoint;
        // Corner points count from the preview centre: with W = 1920, x = -480 gives (960 - 480) /
        // 1920 = 0.25.
        auto onScreen = [&](const ETVector2Entity& p) {
            return orvik::Vector2(static_cast<float>((W / 2 + p.x) / W), static_cast<float>((H / 2 + p.y) / H));
        };
        a = onScreen(r.bottom_left);
        b = onScreen(r.top_left);
        c = onScreen(r.bottom_right);
        d = onScreen(r.top_right);
        // Edge lengths come from corner distances, not coordinate differences, so they hold when
        // the layer is rotated.
        const double wL = std::hypot(r.bottom_left.x - r.bottom_right.x, r.bottom_left.y - r.bottom_right.y);
        const double hL = std::hypot(r.bottom_left.x - r.top_left.x, r.bottom_left.y - r.top_left.y);
        ratioWtoH = wL / hL;
        ratioHtoW = hL / wL;
        // Preview size over edge length: a 960 edge in a 1920 preview gives 2.
        scaleX = W / wL;
        scaleY = H / hL;
        // Converted to radians here because SetupDoubleValue only divides "_Angle"; AngleDivisor's
        // sign therefore never reaches this rotation.
        rotationZ = sptr.currentRotation.pkgValue_Vector4.z / 57.29577951308232;
    }

    SetupVector4Value(F::S_Position1, F::P_Position1, orvik::Vector4(a.x, a.y, b.x, b.y));
    SetupVector4Value(F::S_Position2, F::P_Position2, orvik::Vector4(c.x, c.y, d.x, d.y));
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ratioWtoH);
    SetupDoubleValue(F::S_RatioHtoW, F::P_RatioHtoW, ratioHtoW);
    SetupDoubleValue(F::S_ScaleX, F::P_ScaleX, scaleX);
    SetupDoubleValue(F::S_ScaleY, F::P_ScaleY, scaleY);
    SetupDoubleValue(F::S_RotationZ, F::P_RotationZ, rotationZ);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_28_0_curl, "<1_28_0>[Curl][MX][弯曲]", 20221020, CurlParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_28_1_curl, "<1_28_1>[Curl][MX][弯曲][校正角度调整的方向：正为顺时针，负为逆时针]", 20221020,
                         CurlParameters());
// 1_28_1 runs 1_28_0's program under its own name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_28_1_curl, "ETEffect_1_28_0_curl");

}  // namespace ET
