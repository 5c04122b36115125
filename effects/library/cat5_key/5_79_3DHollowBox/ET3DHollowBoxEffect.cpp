/*
 * Builds the hollow box's parameter schema and prepares the values its shader draws from. One
 * table of per-face keys and defaults drives both halves: the schema loop turns it into rows, and
 * the render loops pair it by index with shader property ids. On a render the stored face values
 * are combined with the overall bulge and thickness and sent, and only then does the supersampling
 * step draw.
 */
#include "effects/library/cat5_key/5_79_3DHollowBox/ET3DHollowBoxEffect.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using F = ETShaderFactory;
using S = ET3DShapeRow::Style;
using T = ETParamType;

// Built once on first call and shared by the six "_Mode" rows of the faces.
const std::vector<std::pair<std::string, std::string>>& FaceStyleItems() {
    static const std::vector<std::pair<std::string, std::string>> items = {
        {"正常", "0"}, {"隐藏", "1"}, {"圆形", "2"}, {"圆形空心", "3"}, {"方形空心", "4"}};
    return items;
}

// The strings naming one face's four parameters, with the defaults that differ between faces.
// Defaults are text because schema rows take them in that form.
struct BoxFaceKeys {
    const char* mode;
    const char* radius;
    const char* stretch;
    const char* distance;
    const char* modeDefault;
    const char* radiusDefault;
};
// Faces A to F in the order that stretchIds and distanceIds in DoBlit repeat; reordering one of
// them alone would send a face's value under another face's id.
constexpr std::array<BoxFaceKeys, 6> kBoxFaces = {{
    {"_ModeA", "_RadiusA", "_StretchA", "_DistanceA", "0", "1"},
    {"_ModeB", "_RadiusB", "_StretchB", "_DistanceB", "0", "0.5"},
    {"_ModeC", "_RadiusC", "_StretchC", "_DistanceC", "2", "1"},
    {"_ModeD", "_RadiusD", "_StretchD", "_DistanceD", "2", "0.5"},
    {"_ModeE", "_RadiusE", "_StretchE", "_DistanceE", "3", "0.5"},
    {"_ModeF", "_RadiusF", "_StretchF", "_DistanceF", "4", "0.5"},
}};

}  // namespace

// ---- hollow box ------------------------------------------------------------------------------------

std::string ETEffect_5_79_0_3DHollowBox::GetEffectDescription() { return "<5_79_0>[3D 空心箱]"; }
std::int32_t ETEffect_5_79_0_3DHollowBox::GetVersion() { return 20240806; }
ETEffectParamList ETEffect_5_79_0_3DHollowBox::GetParameters() {
    // Rows worded for this box; keys that appear only in the order, such as "_Anchor", are filled
    // from StandardRows.
    std::vector<ET3DShapeRow> rows = {
        {"_Rotation", T::Vector4, "30, 30, 10, 0", "旋转"},
        {"_Thickness", T::Double, "0.2", "厚度", S::Slider, 0.01, 10},
        {"_Distance", T::Double, "1", "外凸", S::Slider, 0, 2},
        {"_Smooth", T::Double, "0.01", "平滑化", S::Slider, 0.01, 1},
        {"_Scale1", T::Double, "1.0", "大小", S::Slider, 0.01, 10},
        {"_Stretch1", T::Vector4, "1, 1, 1, 0", "贴图拉伸"},
        {"_Offset1", T::Vector4, "0, 0, 0, 0", "贴图偏移"},
        {"_Style", T::Int, "1", "贴图方式", S::List, 0, 0, {{"单面", "0"}, {"双面", "1"}}},
    };
    std::vector<std::string> order = {"_InputTex", "_Anchor",  "_Stretch",  "_Scale",   "_Rotation",
                                      "_Thickness", "_Distance", "_Smooth",   "_ColorA",  "_Opacity",
                                      "_Scale1",    "_Stretch1", "_Offset1",  "_Repeat",  "_Style"};
    // Rows and order grow together, so each face's four keys stay adjacent: 15 keys before, 24
    // here and 11 after make 50.
    for (const BoxFaceKeys& face : kBoxFaces) {
        rows.push_back({face.mode, T::Int, face.modeDefault, "样式", S::List, 0, 0, FaceStyleItems()});
        rows.push_back({face.radius, T::Double, face.radiusDefault, "进度", S::Slider, 0, 1});
        rows.push_back({face.stretch, T::Vector4, "1, 1, 1, 0", "拉伸"});
        rows.push_back({face.distance, T::Double, "1.0", "外凸", S::Slider, 0, 1});
        order.insert(order.end(), {face.mode, face.radius, face.stretch, face.distance});
    }
    order.insert(order.end(), {"_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode",
                               "_Mirror", "_Intensity", "_Position", "_Loop"});
    return Shape3D::BuildSchema(order, rows, Shape3D::StandardRows());
}

ETRenderStatus ETEffect_5_79_0_3DHollowBox::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Scale multiplies each axis: scale 2 with stretch (1, 0.5, 3) sends (2, 1, 6) in xyz.
    ET3DShapeSteps::SendSize(*this, Shape3D::ThreeAxisSize(GetMatFloat(F::P_Scale), GetMatVector(F::P_Stretch)));
    const float thickness = GetMatFloat(F::P_Thickness);
    const float bulge = GetMatFloat(F::P_Distance);
    const std::array<ETShaderPropertyId, 6> stretchIds = {F::P_StretchA, F::P_StretchB, F::P_StretchC,
                                                          F::P_StretchD, F::P_StretchE, F::P_StretchF};
    const std::array<ETShaderPropertyId, 6> distanceIds = {F::P_DistanceA, F::P_DistanceB, F::P_DistanceC,
                                                           F::P_DistanceD, F::P_DistanceE, F::P_DistanceF};
    // The stored values are read into locals before any product is sent.
    std::array<orvik::Vector4, 6> stretches;
    std::array<float, 6> distances{};
    for (std::size_t i = 0; i < 6; ++i) stretches[i] = GetMatVector(stretchIds[i]);
    for (std::size_t i = 0; i < 6; ++i) distances[i] = GetMatFloat(distanceIds[i]);
    // A product has to start from the stored bulge on every render. With "_Distance" 2 and a face
    // bulge of 0.5 each render sends 1; feeding the result back would send 2 the next time.
    for (std::size_t i = 0; i < 6; ++i)
        SetupDoubleValue(kBoxFaces[i].distance, distanceIds[i], static_cast<double>(bulge * distances[i]));
    for (std::size_t i = 0; i < 6; ++i) {
        const orvik::Vector4& v = stretches[i];
        // Thickness acts on depth alone: at 0.2, (0.5, 4, -1, 7) becomes (0.5, 4, -0.2, 7).
        SetupVector4Value(kBoxFaces[i].stretch, stretchIds[i], orvik::Vector4(v.x, v.y, thickness * v.z, v.w));
    }
    // Comes last because it draws shader pass 0 with the values sent above. By default a 101 x 75
    // target is drawn at 126 x 93 and copied down.
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_79_0_3DHollowBox);

}  // namespace ET
