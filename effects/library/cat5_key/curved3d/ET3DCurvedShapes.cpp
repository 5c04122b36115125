/*
 * Builds the parameter lists of seven curved 3D effects from shared row tables and hands their
 * drawing to ET3DShapeSteps. A list is an order of keys plus the tables that supply the rows: the
 * first versions read CurvedFirstRows, later ones lay their own rows over it, and the hollow
 * cylinder starts from Shape3D::StandardRows. At draw time DoBlit picks one step, which chooses
 * passes and temporaries from "_Mode"; two classes put "_Size" on the material first. Because the
 * tables are shared, editing a row changes every version that does not override it.
 */
#include "effects/library/cat5_key/curved3d/ET3DCurvedShapes.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using F = ETShaderFactory;
using S = ET3DShapeRow::Style;
using T = ETParamType;

// The sphere's first version: the base table of the first curved versions.
const std::vector<ET3DShapeRow>& CurvedFirstRows() {
    // Built on the first call and kept for the life of the program, so the reference stays valid.
    // A change here reaches several effects: the "_Mirror" default of 20 is used by 5_71_0,
    // 5_72_0, 5_73_0 and 5_73_1, while 5_71_1 and 5_72_1 replace it with 1. In the List rows the
    // two zeros only fill min and max, so that the items land in the last field.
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

// Shared by the second versions of sphere, cylinder and torus. These rows are objects at namespace
// scope, initialised from top to bottom, so they are ready before anything initialised further
// down in this source file.
const ET3DShapeRow kCurvedRepeatRow{"_Repeat", T::Int, "1", "拼贴方式", S::List, 0, 0, Shape3D::RepeatItems()};
const ET3DShapeRow kCurvedSmoothRow{"_Smooth", T::Double, "0.01", "平滑化", S::Slider, 0.001, 1};
// The slider starts at 1, where the temporary has the output's own size; at 2 it has four times as
// many pixels. The slider bounds describe the control: a value set from code can lie outside them,
// as the tests do with 0.5.
const ET3DShapeRow kCurvedRatioRow{"_Ratio", T::Double, "1.25", "抗锯齿", S::Slider, 1, 2};
const ET3DShapeRow kCurvedMirrorOneRow{"_Mirror", T::Double, "1.0", "镜面反光", S::Slider, 1, 20};
const ET3DShapeRow kCurvedIntensityZeroRow{"_Intensity", T::Double, "0.0", "反光度", S::Slider, 0, 1};

// The cylinder's first version, as rows over the sphere's.
const std::vector<ET3DShapeRow>& CylinderFirstOverrides() {
    // "_Height" has no row in the sphere's table, so a cylinder schema finds it only through these
    // rows. The length being a parameter of its own, "_Scale" has 0 in z here, while "_Scale1"
    // gains a third component of 1.
    static const std::vector<ET3DShapeRow> rows = {
        {"_Scale", T::Vector4, "(1, 1, 0, 0)", "拉伸"},
        {"_Height", T::Double, "1.0", "长度", S::Slider, 0.03, 10},
        {"_Scale1", T::Vector4, "(1, 1, 1, 0)", "贴图缩放"},
    };
    return rows;
}

// The torus differs from the sphere's table in two rows: "_Scale" with 0 in z, and the added
// "_Radius", whose default 0.4 is the full width of the tube, that is a tube radius of 0.2.
const std::vector<ET3DShapeRow>& TorusFirstOverrides() {
    static const std::vector<ET3DShapeRow> rows = {
        {"_Scale", T::Vector4, "(1, 1, 0, 0)", "拉伸"},
        {"_Radius", T::Double, "0.4", "宽度", S::Slider, 0.01, 10},
    };
    return rows;
}

// Merges two tables into one that can serve as a base. All overrides come first, followed by the
// base rows whose key they lack. For the cylinder that is 3 overrides plus 18 of the 20 sphere
// rows, 21 in all. The row order has no effect on the schema, which takes its order from the key
// list.
std::vector<ET3DShapeRow> CurvedWithOverrides(const std::vector<ET3DShapeRow>& base,
                                              const std::vector<ET3DShapeRow>& overrides) {
    std::vector<ET3DShapeRow> rows = overrides;
    for (const ET3DShapeRow& r : base) {
        bool replaced = false;
        // Wrapping one key in std::string makes this compare the text; two plain character
        // pointers would compare addresses.
        for (const ET3DShapeRow& o : overrides) replaced = replaced || std::string(o.key) == r.key;
        if (!replaced) rows.push_back(r);
    }
    return rows;
}

// The rows of `order`, each from `overrides` when it has the key, else from `base`.
ETEffectParamList CurvedSchema(const std::vector<ET3DShapeRow>& base, const std::vector<std::string>& order,
                                  const std::vector<ET3DShapeRow>& overrides) {
    // Overrides go before the base in this call, the reverse of this helper's own parameter order.
    // Both have the same type, so swapping them would still compile and let base rows win.
    return Shape3D::BuildSchema(order, overrides, base);
}

}  // namespace

// ---- sphere ----------------------------------------------------------------------------------------

std::string ETEffect_5_71_0_3DSphere::GetEffectDescription() { return "<5_71_0>[3D 球体]"; }
std::int32_t ETEffect_5_71_0_3DSphere::GetVersion() { return 20230417; }
ETEffectParamList ETEffect_5_71_0_3DSphere::GetParameters() {
    return CurvedSchema(CurvedFirstRows(),
                           {"_InputTex", "_Anchor", "_Scale", "_ScaleNext", "_Rotation", "_ColorA", "_Scale1",
                            "_Clip", "_Offset", "_Opacity", "_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length",
                            "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                           {});
}
// The caller's pass index is ignored, here and in the other DoBlit methods below, because the step
// decides which passes run. ET3DShapeSteps is a friend of the class, which lets it use non-public
// members through *this.
ETRenderStatus ETEffect_5_71_0_3DSphere::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return ET3DShapeSteps::PostPasses(*this, rfi, nrfi, output, ext);
}

std::string ETEffect_5_71_1_3DSphere::GetEffectDescription() { return "<5_71_1>[3D 球体]"; }
std::int32_t ETEffect_5_71_1_3DSphere::GetVersion() { return 20240814; }
ETEffectParamList ETEffect_5_71_1_3DSphere::GetParameters() {
    // Starts from the same table as 5_71_0 but adds "_Repeat", moves "_Opacity" up, and changes
    // three defaults: "_Mode" from 0 to 1, "_Mirror" from 20 to 1 and "_Intensity" from 0.1 to 0.
    // A new effect therefore draws with supersampling on.
    return CurvedSchema(CurvedFirstRows(),
                           {"_InputTex", "_Anchor", "_Scale", "_ScaleNext", "_Rotation", "_ColorA", "_Opacity",
                            "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC", "_Rotation2",
                            "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                           {kCurvedRepeatRow,
                            {"_Mode", T::Int, "1", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems()},
                            kCurvedMirrorOneRow, kCurvedIntensityZeroRow});
}
ETRenderStatus ETEffect_5_71_1_3DSphere::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // "_Size" must be on the material before the draw that reads it. With "_ScaleNext" 2 and
    // "_Scale" (1, 0.5, 3) it becomes (2, 1, 6, 1), the last component being the smallest of the
    // first three.
    ET3DShapeSteps::SendSize(*this, Shape3D::ThreeAxisSize(GetMatFloat(F::P_ScaleNext), GetMatVector(F::P_Scale)));
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

// ---- cylinder --------------------------------------------------------------------------------------

std::string ETEffect_5_72_0_3DCylinder::GetEffectDescription() { return "<5_72_0>[3D 圆柱体]"; }
std::int32_t ETEffect_5_72_0_3DCylinder::GetVersion() { return 20230417; }
ETEffectParamList ETEffect_5_72_0_3DCylinder::GetParameters() {
    return CurvedSchema(CurvedFirstRows(),
                           {"_InputTex", "_Anchor", "_Scale", "_Height", "_ScaleNext", "_Rotation", "_ColorA",
                            "_Scale1", "_Clip", "_Offset", "_Opacity", "_Type", "_ColorB", "_ColorC", "_Rotation2",
                            "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                           CylinderFirstOverrides());
}
ETRenderStatus ETEffect_5_72_0_3DCylinder::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Anti-aliasing costs no extra draw here: one pass goes straight into the output, pass 0 for
    // "_Mode" 0 and pass 3 otherwise.
    return ET3DShapeSteps::PassSwitch(*this, rfi, nrfi, output, ext);
}

std::string ETEffect_5_72_1_3DCylinder::GetEffectDescription() { return "<5_72_1>[3D 圆柱体][性能优化]"; }
std::int32_t ETEffect_5_72_1_3DCylinder::GetVersion() { return 20230417; }
ETEffectParamList ETEffect_5_72_1_3DCylinder::GetParameters() {
    // The schema builder takes one base and one set of overrides, but this version has three
    // layers: sphere rows, cylinder rows and its own. The lower two are merged once and kept,
    // leaving the override slot for the rows below.
    static const std::vector<ET3DShapeRow> base = CurvedWithOverrides(CurvedFirstRows(), CylinderFirstOverrides());
    return CurvedSchema(base,
                           {"_InputTex", "_Anchor", "_Scale", "_Height", "_ScaleNext", "_Rotation", "_Smooth",
                            "_ColorA", "_Opacity", "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB",
                            "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode", "_Ratio", "_Mirror",
                            "_Intensity", "_Position"},
                           {kCurvedSmoothRow, kCurvedRepeatRow,
                            {"_Mode", T::Int, "2", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems(true)},
                            kCurvedRatioRow, kCurvedMirrorOneRow, kCurvedIntensityZeroRow});
}
ETRenderStatus ETEffect_5_72_1_3DCylinder::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // "_Mode" 0 and 1 both draw directly; 2, the default of this version, draws at "_Ratio" times
    // the size. With 1.25 a 1080 x 1920 output is drawn at 1350 x 2400 and copied down.
    return ET3DShapeSteps::RatioSupersample(*this, rfi, nrfi, output, ext);
}

// ---- torus -----------------------------------------------------------------------------------------

std::string ETEffect_5_73_0_3DTorus::GetEffectDescription() { return "<5_73_0>[3D 圆环]"; }
std::int32_t ETEffect_5_73_0_3DTorus::GetVersion() { return 20230419; }
ETEffectParamList ETEffect_5_73_0_3DTorus::GetParameters() {
    return CurvedSchema(CurvedFirstRows(),
                           {"_InputTex", "_Anchor", "_Scale", "_Radius", "_ScaleNext", "_Rotation", "_ColorA",
                            "_Scale1", "_Clip", "_Offset", "_Opacity", "_Type", "_ColorB", "_ColorC", "_Rotation2",
                            "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                           TorusFirstOverrides());
}
ETRenderStatus ETEffect_5_73_0_3DTorus::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return ET3DShapeSteps::PostPasses(*this, rfi, nrfi, output, ext);
}

std::string ETEffect_5_73_1_3DTorus::GetEffectDescription() { return "<5_73_1>[3D 圆环]"; }
std::int32_t ETEffect_5_73_1_3DTorus::GetVersion() { return 20240814; }
ETEffectParamList ETEffect_5_73_1_3DTorus::GetParameters() {
    static const std::vector<ET3DShapeRow> base = CurvedWithOverrides(CurvedFirstRows(), TorusFirstOverrides());
    // The "_Scale" row here wins over the one already merged into the base, raising z from 0 to 1.
    // "_Mode" defaults to 2, which FixedSupersample treats like any value other than 0:
    // supersampling on.
    return CurvedSchema(base,
                           {"_InputTex", "_Anchor", "_Scale", "_Radius", "_ScaleNext", "_Rotation", "_ColorA",
                            "_Opacity", "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC",
                            "_Rotation2", "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                           {{"_Scale", T::Vector4, "(1, 1, 1, 0)", "拉伸"}, kCurvedRepeatRow,
                            {"_Mode", T::Int, "2", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems()}});
}
ETRenderStatus ETEffect_5_73_1_3DTorus::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

// ---- hollow cylinder -------------------------------------------------------------------------------

std::string ETEffect_5_85_0_3DHollowCylinder::GetEffectDescription() { return "<5_85_0>[3D 空心圆柱]"; }
std::int32_t ETEffect_5_85_0_3DHollowCylinder::GetVersion() { return 20240808; }
ETEffectParamList ETEffect_5_85_0_3DHollowCylinder::GetParameters() {
    // The key names carry other types than in the sphere's table: "_Scale" is a single number here
    // and the vector is "_Stretch". Default texts in this table are written without parentheses;
    // the schema tests expect "30, 30, 10, 0" to come out as "(30, 30, 10, 0)".
    return CurvedSchema(Shape3D::StandardRows(),
                           {"_InputTex", "_Anchor", "_Stretch", "_Scale", "_Radius", "_Height", "_Rotation",
                            "_Smooth", "_ColorA", "_Opacity", "_Stretch1", "_Scale1", "_Offset", "_Repeat", "_Type",
                            "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mirror", "_Intensity",
                            "_Position", "_Mode", "_Loop"},
                           {{"_Radius", T::Double, "1", "宽度", S::Slider, 0.001, 1},
                            {"_Rotation", T::Vector4, "30, 30, 10, 0", "旋转"}});
}
ETRenderStatus ETEffect_5_85_0_3DHollowCylinder::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                        const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                        const ExtProducer& ext) {
    // The height form puts "_Height" on the y axis and the y of "_Stretch" on the z axis. With
    // scale 2, height 0.5 and stretch (1, 2, 3) the result is (2, 1, 4, 1); the stretch's z is not
    // used.
    ET3DShapeSteps::SendSize(*this, Shape3D::HeightSize(GetMatFloat(F::P_Scale), GetMatFloat(F::P_Height), GetMatVector(F::P_Stretch)));
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

// A new effect class needs its own line here as well; the tests create each of these effects from
// its key, such as "5_71_0".
ET_REGISTER_EFFECT(ETEffect_5_71_0_3DSphere);
ET_REGISTER_EFFECT(ETEffect_5_71_1_3DSphere);
ET_REGISTER_EFFECT(ETEffect_5_72_0_3DCylinder);
ET_REGISTER_EFFECT(ETEffect_5_72_1_3DCylinder);
ET_REGISTER_EFFECT(ETEffect_5_73_0_3DTorus);
ET_REGISTER_EFFECT(ETEffect_5_73_1_3DTorus);
ET_REGISTER_EFFECT(ETEffect_5_85_0_3DHollowCylinder);

}  // namespace ET
