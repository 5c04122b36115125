/*
 * Supplies the row tables, the schema builder and the drawing steps that ET3DShapeEffect offers to
 * its subclasses. ET3DBuildSchema turns a key order and two tables into a parameter list. A
 * subclass sends "_Size" if its shader needs it, then calls one drawing step, which reads "_Mode"
 * from the material and runs numbered passes through ETEffect::DoBlit. Temporaries are taken and
 * released within the same step, so no step leaves one held.
 */
#include "effects/library/cat5_key/curved3d/ET3DShapeDraw.h"

#include <algorithm>
#include <stdexcept>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace shape3d_lists {
using Items = std::vector<std::pair<std::string, std::string>>;
// Each pair is the label shown and the value as text. A static inside a function is built on first
// use, so other static tables can copy the list whatever the initialisation order.
const Items& TypeFirst() {
    static const Items items = {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}};
    return items;
}
// The first three entries repeat TypeFirst with the same values, so a stored "_Type" of 0 to 2
// means the same in both lists.
const Items& TypeLater() {
    static const Items items = {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"},
                                {"深度", "3"},   {"法线", "4"},   {"贴图", "5"}};
    return items;
}
const Items& Repeat() {
    static const Items items = {{"镜像", "0"}, {"平铺", "1"}, {"透明", "2"}};
    return items;
}
const Items& OnOff() {
    static const Items items = {{"关", "0"}, {"开", "1"}};
    return items;
}
// Value 2 is the one DrawRatioSupersampled acts on; it draws 0 and 1 alike.
const Items& OnOffSsaa() {
    static const Items items = {{"关", "0"}, {"开", "1"}, {"SSAA", "2"}};
    return items;
}
}  // namespace shape3d_lists

// A pool of rows, not a schema: a version names the keys it wants and their order. Some labels
// occur twice, such as those of "_Scale" and "_Scale1", so rows are told apart by key only.
const std::vector<ET3DShapeRow>& ET3DStandardRows() {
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
        {"_Repeat", T::Int, "1", "拼贴方式", S::List, 0, 0, shape3d_lists::Repeat()},
        {"_Type", T::Int, "2", "类型", S::List, 0, 0, shape3d_lists::TypeLater()},
        {"_ColorB", T::Color, "1, 1, 1, 1", "光源颜色"},
        {"_ColorC", T::Color, "0.3, 0.3, 0.3, 1", "环境光颜色"},
        {"_Rotation2", T::Vector4, "15, 0, 0, 0", "角度"},
        {"_Length", T::Double, "5.0", "距离", S::Slider, 0.1, 10},
        {"_Strength", T::Double, "1.0", "强度", S::Slider, 0, 5},
        {"_Mirror", T::Double, "8.0", "镜面反光", S::Slider, 1, 20},
        {"_Intensity", T::Double, "0.5", "反光度", S::Slider, 0, 1},
        {"_Position", T::Vector4, "0, 0, -8, 0", "相机位置"},
        {"_Mode", T::Int, "1", "抗锯齿", S::List, 0, 0, shape3d_lists::OnOff()},
        {"_Loop", T::Int, "50", "循环", S::Slider, 50, 200},
    };
    return rows;
}

namespace {
// Returns a pointer into `rows`, valid while that vector lives unchanged. The first row with the
// key wins; null means there is none.
const ET3DShapeRow* FindShape3DRow(const std::vector<ET3DShapeRow>& rows, const std::string& key) {
    for (const ET3DShapeRow& r : rows)
        if (key == r.key) return &r;
    return nullptr;
}
}  // namespace

// Rows come out in the sequence of `order`. An override whose key is not in `order` is silently
// left out, so a new parameter needs both a row and a place in the order.
ETEffectParamList ET3DBuildSchema(const std::vector<ET3DShapeRow>& base, const std::vector<const char*>& order,
                                  const std::vector<ET3DShapeRow>& overrides) {
    ETEffectParamList list;
    for (const char* key : order) {
        const ET3DShapeRow* row = FindShape3DRow(overrides, key);
        if (!row) row = FindShape3DRow(base, key);
        // Has to come before the switch, which dereferences the row.
        if (!row) throw std::logic_error(std::string("3D shape schema: no row for ") + key);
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

// For a factor of 1.25, a side of 101 gives 126.25 and so 126, and 75 gives 93.75 and so 93: the
// fraction is dropped, not rounded.
std::int32_t ET3DScaledSide(float factor, std::int32_t side) {
    return static_cast<std::int32_t>(factor * static_cast<float>(side));
}

using F = ETShaderFactory;

// The smallest is taken with its sign, not by magnitude: s 0.5 and v (4, 2, -2) give (2, 1, -1,
// -1).
void ET3DShapeEffect::SendThreeAxisSize(float s, const orvik::Vector4& v) {
    const float x = s * v.x, y = s * v.y, z = s * v.z;
    SetupVector4Value(F::S_Size, F::P_Size, orvik::Vector4(x, y, z, std::min(x, std::min(y, z))));
}

// The y of `v` stretches the z axis because `h` already sets y: s 3, h 2 and v (1, 0.25, 9) give
// (3, 6, 0.75, 0.75).
void ET3DShapeEffect::SendHeightSize(float s, float h, const orvik::Vector4& v) {
    const float x = s * v.x, y = s * h, z = s * v.y;
    SetupVector4Value(F::S_Size, F::P_Size, orvik::Vector4(x, y, z, std::min(x, std::min(y, z))));
}

ETRenderStatus ET3DShapeEffect::DrawPassSwitch(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               const ExtProducer& ext) {
    // Naming ETEffect turns off virtual dispatch. A plain DoBlit call would reach the subclass's
    // override, which calls this step, and recurse without end.
    ETEffect::DoBlit(rfi, nrfi, output, GetMatInteger(F::P_Mode) != 0 ? 3 : 0, ext);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ET3DShapeEffect::DrawPostPasses(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               const ExtProducer& ext) {
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    if (GetMatInteger(F::P_Mode) == 0 || GetMatFloat(F::P_ScaleNext) == 0.0f) return ETRenderStatus::Rendered;
    // A pass cannot reliably sample the texture it is drawing into, so the picture goes out to
    // this temporary and back.
    const RenderTexturePtr temp = GetTemporary(output->width(), output->height(), 0);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    ETEffect::DoBlit(rfi, nrfi, temp, 1, ext);
    // "_InputTex" now names the temporary instead of the layer, so the layer has to be bound again
    // before the next render's pass 0.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, temp, "");
    ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
    ReleaseTemporary(temp);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ET3DShapeEffect::DrawScaled(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           const ExtProducer& ext, float factor, std::int32_t pass) {
    const RenderTexturePtr temp =
        GetTemporary(ET3DScaledSide(factor, output->width()), ET3DScaledSide(factor, output->height()), 0);
    ETEffect::DoBlit(rfi, nrfi, temp, pass, ext);
    // The copy resamples the picture to the output's size; the temporary may be released only
    // after it.
    Blit(temp, output);
    ReleaseTemporary(temp);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ET3DShapeEffect::DrawRatioSupersampled(std::int64_t rfi, std::int64_t nrfi,
                                                      const RenderTexturePtr& output, const ExtProducer& ext) {
    // Unlike the fixed variant below, "_Mode" 1 counts as off here. A ratio of exactly 1 with
    // "_Mode" 2 still goes through a temporary and a copy.
    if (GetMatInteger(F::P_Mode) <= 1) {
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        return ETRenderStatus::Rendered;
    }
    return DrawScaled(rfi, nrfi, output, ext, GetMatFloat(F::P_Ratio), 0);
}

ETRenderStatus ET3DShapeEffect::DrawFixedSupersampled(std::int64_t rfi, std::int64_t nrfi,
                                                      const RenderTexturePtr& output, const ExtProducer& ext,
                                                      std::int32_t pass) {
    if (GetMatInteger(F::P_Mode) == 0) {
        ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
        return ETRenderStatus::Rendered;
    }
    // The same pass runs in both branches; only the target and its size differ.
    return DrawScaled(rfi, nrfi, output, ext, 1.25f, pass);
}

}  // namespace ET
