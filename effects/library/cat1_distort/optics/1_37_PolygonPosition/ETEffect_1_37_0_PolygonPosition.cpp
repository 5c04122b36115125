/*
 * Describes the parameters of the cell shifting effect, answers how large its canvas should be,
 * and prepares each draw. Expand only returns a size. DoBlit later reads the expansion record, if
 * one is attached, and derives from it the clip range, the expansion and the cell size. These go
 * into the stored properties, and the base class then draws the pass of the chosen shape. The
 * entered size and the derived one share a single property, so DoBlit has to read it before
 * writing.
 */
#include "effects/library/cat1_distort/optics/1_37_PolygonPosition/ETEffect_1_37_0_PolygonPosition.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_1_37_0_PolygonPosition::GetEffectDescription() { return "<1_37_0>[MX][多边形平移]"; }
std::int32_t ETEffect_1_37_0_PolygonPosition::GetVersion() { return 20231106; }

ETEffectParamList ETEffect_1_37_0_PolygonPosition::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    // The list values are pass indices. A further shape needs its own pass and a higher upper
    // bound in DoBlit, which accepts 0 to 3.
    AddParamDesc(list, "_EdgeShape", ETParamType::Int, "0", "形状",
                 CreateListStyle(Items{{"正方形", "0"}, {"六边形", "1"}, {"三角形", "2"}, {"菱形", "3"}}));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0", "强度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Size", ETParamType::Double, "1", "大小", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 0, 0", "拉伸");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_BgColor", ETParamType::Double, "0", "RGB分离", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Expand", ETParamType::Int, "0", "扩散", CreateListStyle(Items{{"关", "0"}, {"开", "1"}}));
    AddParamDesc(list, "_MotionTileMode", ETParamType::Int, "0", "拼贴方式",
                 CreateListStyle(Items{{"无", "0"}, {"平铺", "1"}, {"镜像", "2"}}));
    return list;
}

orvik::Vector2Int ETEffect_1_37_0_PolygonPosition::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Only the value 1 enlarges. The factor applies to the size reached so far, so earlier growth
    // is kept: 1081 x 1.5 = 1621.5 becomes 1622.
    const float factor = FindParam<std::int32_t>("_Expand", nrfi) == 1 ? 1.5f : 1.0f;
    return ETMath::CeilVector2Int(sizeEntity.expandedSize, factor);
}

ETRenderStatus ETEffect_1_37_0_PolygonPosition::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                       const ExtProducer& ext) {
    const std::int32_t shape = ETCheckedPassChoice(*this, "_EdgeShape", GetMatInteger(F::P_EdgeShape), 0, 3);
    // Must be read before P_Size is overwritten below; the code counts on the entered size being
    // stored at this point.
    const float s = GetMatFloat(F::P_Size);
    const bool vector = IsVectorLayer();
    float q = s * s;
    orvik::Vector2 clip(1, 1);
    float expand = 1.0f;
    const auto record = ExpandSize();
    // Without a record, or on a vector layer, the neutral values above are sent.
    if (record && !vector) {
        const orvik::Vector2Int R = record->renderSize, P = record->privExpandedSize;
        // The casts come first because an integer division would give 0 for every enlarged canvas.
        // 1080 on 1620 gives 2/3.
        const float e = static_cast<float>(R.x) / static_cast<float>(P.x);
        // An empty render size gives e = 0 and keeps the neutral values, which avoids dividing by
        // zero three times below.
        if (e != 0.0f) {
            clip = {static_cast<float>(P.x - 2) / static_cast<float>(R.x), static_cast<float>(P.y - 2) / static_cast<float>(R.y)};
            expand = 1.0f / e;
            // Cells are sized relative to the canvas, so a canvas 1.5 times larger needs q 1.5
            // times larger to keep them the same on the layer.
            q = q / e;
        }
    }
    SetupVector4Value(F::S_MotionTileClipRange, F::P_MotionTileClipRange, {clip.x, clip.y, 0, 0});
    SetupDoubleValue(F::S_ExpandSize, F::P_ExpandSize, expand);
    // The floor comes after the scaling, so it bounds the value actually sent; size 0 sends 0.0001
    // and not 0.
    SetupDoubleValue(F::S_Size, F::P_Size, std::max(q, 0.0001f));
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    SetupIntegerValue(F::S_VRVectorLayer, F::P_VRVectorLayer, vector ? 1 : 0);
    // Has to come last, since the draw uses the properties set above.
    return ETEffect::DoBlit(rfi, nrfi, output, shape, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_37_0_PolygonPosition);

}  // namespace ET
