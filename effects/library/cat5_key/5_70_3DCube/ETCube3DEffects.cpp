/*
 * Describes the parameters of the two cube keys and hands their drawing to the shared steps of
 * ET3DShapeSteps. One table of rows feeds both schemas: the first cube takes it whole and in
 * order, the second names its own order and lays a few differing rows over it. DoBlit passes the
 * effect itself to a step, which reads the settings and issues the draws. The registration lines
 * tie the classes to the effect registry.
 */
#include "effects/library/cat5_key/5_70_3DCube/ETCube3DEffects.h"

#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

namespace {

// The rows of the first cube, in its order.
const std::vector<ET3DShapeRow>& FirstCubeRows() {
    using S = ET3DShapeRow::Style;
    using T = ETParamType;
    // Built on the first call and kept, so the returned reference stays valid. Defaults are text
    // that the schema builder parses. List rows fill the two slider bounds with 0, 0 just to reach
    // the items behind them.
    static const std::vector<ET3DShapeRow> rows = {
        {"_InputTex", T::RetainInput, "", ""},
        {"_Anchor", T::Vector4, "(0, 0, 0, 0)", "模型中心"},
        {"_Scale", T::Vector4, "(1, 1, 1, 0)", "模型缩放"},
        {"_ScaleNext", T::Double, "1", "统一缩放", S::Slider, 0, 10},
        {"_Rotation", T::Vector4, "(30, 30, 10, 0)", "模型旋转"},
        {"_ColorA", T::Color, "(0.8, 0.2, 0.3, 1)", "模型颜色"},
        {"_Scale1", T::Vector4, "(1, 1, 1, 0)", "贴图缩放"},
        {"_Clip", T::Double, "1.0", "裁剪", S::Slider, 0.1, 10},
        {"_Offset", T::Vector4, "(0, 0, 0, 0)", "偏移"},
        {"_Opacity", T::Double, "1.0", "贴图", S::Slider, 0, 1},
        {"_Type", T::Int, "2", "类型", S::List, 0, 0, Shape3D::FirstTypeItems()},
        {"_ColorB", T::Color, "(1, 1, 1, 1)", "光源颜色"},
        {"_ColorC", T::Color, "(0.3, 0.3, 0.3, 1)", "环境光颜色"},
        {"_Rotation2", T::Vector4, "(15, 0, 0, 0)", "光源角度"},
        {"_Length", T::Double, "5.0", "光源距离", S::Slider, 0.1, 10},
        {"_Strength", T::Double, "1.0", "光源强度", S::Slider, 0, 5},
        {"_Mode", T::Int, "0", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems()},
        {"_Mirror", T::Double, "8.0", "镜面反光", S::Slider, 1, 20},
        {"_Intensity", T::Double, "1.0", "反光度", S::Slider, 0, 1},
        {"_Position", T::Vector4, "(0, 0, -8, 0)", "相机位置"},
    };
    return rows;
}

// Keeps the order of the rows, because BuildSchema lays out the parameters in the order of the
// keys it gets.
std::vector<std::string> KeysOfShapeRows(const std::vector<ET3DShapeRow>& rows) {
    std::vector<std::string> keys;
    for (const auto& r : rows) keys.push_back(r.key);
    return keys;
}

}  // namespace

// ---- 5_70_0 ------------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_70_0_3DCube::GetParameters() {
    // The table serves as both the order and the source of the rows; with no differing rows each
    // default stands as written there.
    return Shape3D::BuildSchema(KeysOfShapeRows(FirstCubeRows()), {}, FirstCubeRows());
}
std::string ETEffect_5_70_0_3DCube::GetEffectDescription() { return "<5_70_0>[3D 立方体]"; }
std::int32_t ETEffect_5_70_0_3DCube::GetVersion() { return 20230323; }

ETRenderStatus ETEffect_5_70_0_3DCube::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The step chooses the pass from "_Mode", so the pass index of the caller goes unused.
    return ET3DShapeSteps::PassSwitch(*this, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_70_0_3DCube);

// ---- 5_70_1 ------------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_70_1_3DCube::GetParameters() {
    using S = ET3DShapeRow::Style;
    using T = ETParamType;
    // "_Smooth", "_Repeat" and "_Ratio" have no row in the first table. The other three replace
    // rows that do: "_Mode" goes from 0 to 2, "_Mirror" from 8 to 1 and "_Intensity" from 1 to 0.
    const std::vector<ET3DShapeRow> differing = {
        {"_Smooth", T::Double, "0.01", "平滑化", S::Slider, 0.001, 1},
        {"_Repeat", T::Int, "1", "拼贴方式", S::List, 0, 0, Shape3D::RepeatItems()},
        {"_Mode", T::Int, "2", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems(true)},
        {"_Ratio", T::Double, "1.25", "抗锯齿", S::Slider, 1, 2},
        {"_Mirror", T::Double, "1.0", "镜面反光", S::Slider, 1, 20},
        {"_Intensity", T::Double, "0.0", "反光度", S::Slider, 0, 1},
    };
    return Shape3D::BuildSchema({"_InputTex", "_Anchor", "_Scale", "_ScaleNext", "_Rotation", "_Smooth", "_ColorA",
                                 "_Opacity", "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC",
                                 "_Rotation2", "_Length", "_Strength", "_Mode", "_Ratio", "_Mirror", "_Intensity",
                                 "_Position"},
                                differing, FirstCubeRows());
}
std::string ETEffect_5_70_1_3DCube::GetEffectDescription() { return "<5_70_1>[3D 立方体][性能优化]"; }
std::int32_t ETEffect_5_70_1_3DCube::GetVersion() { return 20240326; }

ETRenderStatus ETEffect_5_70_1_3DCube::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // At the default "_Mode" 2 and "_Ratio" 1.25, a 1080 x 1920 output is drawn at 1350 x 2400
    // first.
    return ET3DShapeSteps::RatioSupersample(*this, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_70_1_3DCube);

}  // namespace ET
