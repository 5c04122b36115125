/*
 * Works out on the CPU the vectors from which the shader turns a page corner, then runs the
 * shader's two passes. The material is the shared state: setting the angle leaves a rotation
 * record in it, and the direction is read back from it as an integer. DoBlit combines the two,
 * calCorner supplying a corner and a unit direction and the record turning that direction further.
 * Both parameters therefore have to be set before the draw that is to show them. Pass 1 samples
 * what pass 0 drew into a temporary, which fixes their order.
 */
#include "effects/library/cat1_distort/geometry/1_35_pageTurn/ETEffect_1_35_0_pageTurn.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_1_35_0_pageTurn::GetEffectDescription() { return "<1_35_0>[翻页][AE][PageTurn]"; }
std::int32_t ETEffect_1_35_0_pageTurn::GetVersion() { return 20230208; }

ETEffectParamList ETEffect_1_35_0_pageTurn::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    // Each pair holds the label first and the stored value, as text, second; the three show/hide
    // switches below share this list.
    const Items shown{{"显示", "1"}, {"隐藏", "0"}};
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Direction", ETParamType::Int, "2", "方向",
                 CreateListStyle(Items{{"左上", "0"}, {"右上", "1"}, {"左下", "2"}, {"右下", "3"}}));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0.0, 0.0", "折叠位置");
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.2", "半径", CreateSliderStyle(0.001, 2));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "光线方向", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "渲染内容",
                 CreateListStyle(Items{{"前景&背景", "0"}, {"背景", "1"}, {"前景", "2"}}));
    AddParamDesc(list, "_ColorBlack", ETParamType::Int, "1", "背景内容", CreateListStyle(Items{{"指定颜色", "0"}, {"原图", "1"}}));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "背景不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "0.8,0.8,0.8,1.0", "背景颜色");
    AddParamDesc(list, "_Exposure", ETParamType::Double, "0.86", "光线强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_WidthLine", ETParamType::Double, "0.67", "光线宽度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shadow", ETParamType::Int, "1", "显示卷曲阴影", CreateListStyle(shown));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.12", "卷曲阴影强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorZoneArr", ETParamType::Int, "0", "显示颜色分块", CreateListStyle(shown));
    AddParamDesc(list, "_Anchor1", ETParamType::Int, "1", "显示页脚锚点", CreateListStyle(shown));
    AddParamDesc(list, "_AntiAliasing", ETParamType::Int, "0", "抗锯齿",
                 CreateListStyle(Items{{"无", "0"}, {"偏导", "1"}, {"FXAA", "2"}}));
    return list;
}

void ETEffect_1_35_0_pageTurn::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (shaderID == F::P_Angle) {
        const float phi = static_cast<float>(std::fmod(value, 360.0) * (-3.1415926) / 180.0);
        // Cosine and sine come from the wrapped angle, while the third part keeps the value as
        // given: 450 yields about (0, -1, 450, 0).
        SetupVector4Value(F::S_Rotation, F::P_Rotation,
                          orvik::Vector4(std::cos(phi), std::sin(phi), static_cast<float>(value), 0));
    }
    ETEffectRVAdapter::SetupDoubleValue(key, shaderID, value);
}

orvik::Vector2 ETEffect_1_35_0_pageTurn::calCorner(const orvik::Vector4& zone, bool isAnchor) const {
    const std::int32_t dir = GetMatInteger(ETShaderFactory::P_Direction);
    if (isAnchor) {
        if (dir == 0) return {zone.x, zone.w};
        if (dir == 1) return {zone.z, zone.w};
        if (dir == 2) return {zone.x, zone.y};
        return {zone.z, zone.y};
    }
    const orvik::Vector2 top(zone.x, zone.w), origin(zone.x, zone.y);
    if (dir == 2) return top;
    // Positive degrees turn clockwise with y upwards: on the unit zone, 90 takes (0, 1) to (1, 0)
    // and -90 takes it to (-1, 0).
    const float angle = dir == 0 ? -90.0f : (dir == 1 ? -180.0f : 90.0f);
    return rotation(top, origin, buildRotateInfo(angle));
}

orvik::Vector2Int ETEffect_1_35_0_pageTurn::ExpandResourceLayer(std::int64_t /*nrfi*/,
                                                                const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.0f);
}

ETRenderStatus ETEffect_1_35_0_pageTurn::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const ETSizeEntity preview = PreviewSize();
    SetupVector4Value(F::S_PreviewSize, F::P_PreviewSize,
                      orvik::Vector4(0, 0, static_cast<float>(preview.width), static_cast<float>(preview.height)));
    prepareEffectZoneInfo(nrfi);
    // The unit zone makes the corner a fraction of the page, independent of its pixel size;
    // direction 1 gives (1, 1).
    const orvik::Vector4 unit(0, 0, 1, 1);
    const orvik::Vector2 c = calCorner(unit, true);
    SetupVector4Value(F::S_Position, F::P_Position, orvik::Vector4(0, 0, c.x, c.y));
    // The vector is a direction, so it turns about zero and not about the page corner. Direction 3
    // with angle 90 goes from (1, 0) to (0, -1).
    const orvik::Vector2 p = rotation(calCorner(unit, false), {0, 0}, GetMatVector(F::P_Rotation));
    SetupVector4Value(F::S_Position2, F::P_Position2, orvik::Vector4(p.x, p.y, 0, 0));

    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // With no input texture bound, the temporary takes the size of the output instead.
    const RenderTexturePtr page = GetTemporary(input ? input->width() : output->width(),
                                               input ? input->height() : output->height());
    try {
        // The qualified call reaches the adapter's drawing of a single pass; an unqualified one
        // would enter this override again and recurse.
        ETEffectRVAdapter::DoBlit(rfi, nrfi, page, 0, ext);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, page, "");
        ETEffectRVAdapter::DoBlit(rfi, nrfi, output, 1, ext);
    } catch (...) {
        // The temporary is handed back on the failing path too, and the exception then goes on to
        // the caller unchanged.
        ReleaseTemporary(page);
        throw;
    }
    // Released only after pass 1, which still samples the page.
    ReleaseTemporary(page);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_35_0_pageTurn);

}  // namespace ET
