#include "effects/library/cat5_key/ET3DShapeModel.h"

#include <algorithm>
#include <stdexcept>

namespace ET {
namespace Shape3D {

Items FirstTypeItems() { return {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}}; }

Items LaterTypeItems(bool withTexture, const std::string& lastTitle) {
    Items items = FirstTypeItems();
    items.emplace_back("深度", "3");
    items.emplace_back("法线", "4");
    if (withTexture) items.emplace_back(lastTitle, "5");
    return items;
}

Items RepeatItems() { return {{"镜像", "0"}, {"平铺", "1"}, {"透明", "2"}}; }

Items ModeItems(bool ssaa) {
    Items items = {{"关", "0"}, {"开", "1"}};
    if (ssaa) items.emplace_back("SSAA", "2");
    return items;
}

const std::vector<ET3DShapeRow>& StandardRows() {
    using S = ET3DShapeRow::Style;
    using T = ETParamType;
    static const std::vector<ET3DShapeRow> rows = {
        {"_InputTex", T::RetainInput, "", ""},
        {"_Number", T::Int, "4", "边数", S::Slider, 3, 12},
        {"_Anchor", T::Vector4, "0, 0, 0, 0", "位置"},
        {"_Stretch", T::Vector4, "1, 1, 1, 0", "拉伸"},
        {"_Scale", T::Double, "1", "大小", S::Slider, 0.01, 10},
        {"_Height", T::Double, "1", "高度", S::Slider, 0.01, 10},
        {"_Rotation", T::Vector4, "0, 0, 0, 0", "旋转"},
        {"_Smooth", T::Double, "0.01", "平滑化", S::Slider, 0.001, 1},
        {"_ColorA", T::Color, "0.8, 0.2, 0.3, 1", "模型颜色"},
        {"_Opacity", T::Double, "1.0", "不透明度", S::Slider, 0, 1},
        {"_Triangle", T::Double, "0.0", "挤压", S::Slider, 0, 1},
        {"_Stretch1", T::Vector4, "1, 1, 1, 0", "拉伸"},
        {"_Scale1", T::Double, "1", "大小", S::Slider, 0.01, 10},
        {"_Offset", T::Vector4, "0, 0, 0, 0", "偏移"},
        {"_Repeat", T::Int, "1", "拼贴方式", S::List, 0, 0, RepeatItems()},
        {"_Type", T::Int, "2", "类型", S::List, 0, 0, LaterTypeItems()},
        {"_ColorB", T::Color, "1, 1, 1, 1", "光源颜色"},
        {"_ColorC", T::Color, "0.3, 0.3, 0.3, 1", "环境光颜色"},
        {"_Rotation2", T::Vector4, "15, 0, 0, 0", "角度"},
        {"_Length", T::Double, "5.0", "距离", S::Slider, 0.1, 10},
        {"_Strength", T::Double, "1.0", "强度", S::Slider, 0, 5},
        {"_Mirror", T::Double, "8.0", "镜面反光", S::Slider, 1, 20},
        {"_Intensity", T::Double, "0.5", "反光度", S::Slider, 0, 1},
        {"_Position", T::Vector4, "0, 0, -8, 0", "相机位置"},
        {"_Mode", T::Int, "1", "抗锯齿", S::List, 0, 0, ModeItems()},
        {"_Loop", T::Int, "50", "循环", S::Slider, 50, 200},
    };
    return rows;
}

namespace {

const ET3DShapeRow* FindShapeRow(const std::vector<ET3DShapeRow>& rows, const std::string& key) {
    for (const auto& r : rows)
        if (r.key == key) return &r;
    return nullptr;
}

}  // namespace

ETEffectParamList BuildSchema(const std::vector<std::string>& order, const std::vector<ET3DShapeRow>& differing,
                              const std::vector<ET3DShapeRow>& base) {
    ETEffectParamList list;
    for (const auto& key : order) {
        const ET3DShapeRow* row = FindShapeRow(differing, key);
        if (!row) row = FindShapeRow(base, key);
        if (!row) throw std::logic_error("3D shape schema: no row for key " + key);
        switch (row->style) {
            case ET3DShapeRow::Style::None:
                ETEffect::AddParamDesc(list, row->key, row->type, row->value, row->label);
                break;
            case ET3DShapeRow::Style::Slider:
                ETEffect::AddParamDesc(list, row->key, row->type, row->value, row->label,
                                       ETEffect::CreateSliderStyle(row->min, row->max));
                break;
            case ET3DShapeRow::Style::List:
                ETEffect::AddParamDesc(list, row->key, row->type, row->value, row->label,
                                       ETEffect::CreateListStyle(row->items));
                break;
        }
    }
    return list;
}

orvik::Vector4 ThreeAxisSize(float s, const orvik::Vector4& v) {
    const float x = s * v.x, y = s * v.y, z = s * v.z;
    return {x, y, z, std::min(x, std::min(y, z))};
}

orvik::Vector4 HeightSize(float s, float h, const orvik::Vector4& v) {
    const float x = s * v.x, y = s * h, z = s * v.y;
    return {x, y, z, std::min(x, std::min(y, z))};
}

std::int32_t SupersampledSide(float factor, std::int32_t side) {
    const float product = factor * static_cast<float>(side);
    // A factor that rounds a side down to nothing (a keyframed ratio of 0 or below) still gets a
    // one-pixel target rather than an empty texture.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(product));
}

}  // namespace Shape3D
}  // namespace ET
