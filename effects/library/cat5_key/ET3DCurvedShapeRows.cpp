#include "effects/library/cat5_key/ET3DCurvedShapeRows.h"

namespace ET {

namespace Curved3D {

namespace {

using S = ET3DShapeRow::Style;
using T = ETParamType;

}  // namespace

const std::vector<ET3DShapeRow>& FirstRows() {
    static const std::vector<ET3DShapeRow> rows = {
        {"_InputTex", T::RetainInput, "", ""},
        {"_Anchor", T::Vector4, "(0, 0, 0, 0)", "位置"},
        {"_Scale", T::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_ScaleNext", T::Double, "1", "缩放", S::Slider, 0, 10},
        {"_Rotation", T::Vector4, "(0, 0, 0, 0)", "模型旋转"},
        {"_ColorA", T::Color, "(0.8, 0.2, 0.3, 1)", "模型颜色"},
        {"_Scale1", T::Vector4, "(1, 1, 0, 0)", "贴图缩放"},
        {"_Clip", T::Double, "1.0", "贴图裁剪", S::Slider, 0.1, 10},
        {"_Offset", T::Vector4, "(0, 0, 0, 0)", "贴图偏移"},
        {"_Opacity", T::Double, "1.0", "不透明度", S::Slider, 0, 1},
        {"_Type", T::Int, "2", "类型", S::List, 0, 0, Shape3D::FirstTypeItems()},
        {"_ColorB", T::Color, "(1, 1, 1, 1)", "光源颜色"},
        {"_ColorC", T::Color, "(0.3, 0.3, 0.3, 1)", "环境光颜色"},
        {"_Rotation2", T::Vector4, "(15, -15, 0, 0)", "光源角度"},
        {"_Length", T::Double, "5.0", "光源距离", S::Slider, 0.1, 10},
        {"_Strength", T::Double, "1.0", "光源强度", S::Slider, 0, 5},
        {"_Mode", T::Int, "0", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems()},
        {"_Mirror", T::Double, "20.0", "镜面反光", S::Slider, 1, 20},
        {"_Intensity", T::Double, "0.1", "反光度", S::Slider, 0, 1},
        {"_Position", T::Vector4, "(0, 0, -8, 0)", "相机位置"},
    };
    return rows;
}

const ET3DShapeRow& RepeatRow() {
    static const ET3DShapeRow row{"_Repeat", T::Int, "1", "拼贴方式", S::List, 0, 0, Shape3D::RepeatItems()};
    return row;
}
const ET3DShapeRow& MirrorOneRow() {
    static const ET3DShapeRow row{"_Mirror", T::Double, "1.0", "镜面反光", S::Slider, 1, 20};
    return row;
}
const ET3DShapeRow& IntensityZeroRow() {
    static const ET3DShapeRow row{"_Intensity", T::Double, "0.0", "反光度", S::Slider, 0, 1};
    return row;
}

std::vector<ET3DShapeRow> WithOverrides(const std::vector<ET3DShapeRow>& base,
                                        const std::vector<ET3DShapeRow>& overrides) {
    std::vector<ET3DShapeRow> rows = overrides;
    for (const ET3DShapeRow& r : base) {
        bool replaced = false;
        for (const ET3DShapeRow& o : overrides) replaced = replaced || std::string(o.key) == r.key;
        if (!replaced) rows.push_back(r);
    }
    return rows;
}

ETEffectParamList Schema(const std::vector<ET3DShapeRow>& base, const std::vector<std::string>& order,
                         const std::vector<ET3DShapeRow>& overrides) {
    return Shape3D::BuildSchema(order, overrides, base);
}

}  // namespace Curved3D

}  // namespace ET
