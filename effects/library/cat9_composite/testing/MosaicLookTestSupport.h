#pragma once
// Tests of the mosaic looks (cross-stitch 9_15, fuse beads 9_16, bricks 9_17): their shipped
// pictures, the pictures with the real children, and for the two cell looks (fuse beads, bricks),
// which differ only in their cell child, cell-size key, pictures and defaults, their schema, the
// chain against the step list, the copy at a cell size of 0 and the cell child's pass per tile mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat9_composite/ETMosaicLook.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Shader.h"
#include "platform/resources/Resources.h"
#include "render/loaders/ZRImageLoader.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace mosaiclooktest {

using namespace efftest;
using childstandin::Num;
using ET::ETParamType;
using ET::ETRenderStatus;

// A shipped picture, loaded as a package layer loads it.
inline std::shared_ptr<orvik::gpu::Texture2D> ShippedPicture(const std::string& name) {
    const std::string path = (orvik::Resources::Root() / "TimeLineAndResources/AlgorithmResources" / name).string();
    auto t = ZRCoreRender::ZRImageLoader::LoadFromFile(path, orvik::gpu::TextureWrapMode::Mirror,
                                                       orvik::gpu::FilterMode::Bilinear);
    EXPECT_TRUE(t) << path;
    return t;
}

// The look's three shipped pictures <stem>_lut.png, <stem>_tex1.jpg and <stem>_tex2.jpg, given
// as a host layer gives its image parameters.
inline void GiveShippedPictures(ET::ETEffect& e, const std::string& stem) {
    SetTexture(e, "_InputTexLut", ShippedPicture(stem + "_lut.png"));
    SetTexture(e, "_ExtrenalTex1", ShippedPicture(stem + "_tex1.jpg"));
    SetTexture(e, "_ExtrenalTex2", ShippedPicture(stem + "_tex2.jpg"));
}

inline std::string Vec(float x, float y, float z, float w) { return Num(x) + "," + Num(y) + "," + Num(z) + "," + Num(w); }

// With the real children and the shipped pictures (cell size 1) both versions change both
// fixtures, render the same picture twice and leave some pixel lit.
inline void ExpectBothFixturesChangeWithTheRealChildren(const std::vector<std::string>& keys, const std::string& cellKey,
                                                        const std::string& pictures) {
    for (const std::string& key : keys) {
        for (const Image& fixture : {GradientFixture(), BrightPixelFixture(64, 32, 20, 10)}) {
            SCOPED_TRACE(key + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            GiveShippedPictures(*e, pictures);
            SetDouble(*e, cellKey, 1.0);
            const Image first = RenderRoot(*e, fixture);
            const Image second = RenderRoot(*e, fixture);
            EXPECT_GT(MaxDifference(first, fixture), 20);
            EXPECT_EQ(MaxDifference(first, second), 0);
            int lit = 0;
            for (int y = 0; y < first.h; ++y)
                for (int x = 0; x < first.w; ++x) lit += first.at(x, y, 0) + first.at(x, y, 1) + first.at(x, y, 2) > 0;
            EXPECT_GT(lit, 0);
        }
    }
}

// ---- the cell looks (fuse beads, bricks) -----------------------------------------------------------

// What tells one cell look from the other.
struct CellLook {
    std::string keys[2];      // the two versions
    std::string cellKey;      // the cell-size key of the look and of its cell child
    std::string cellChild;    // the cell child's key without its version ("3_2104_")
    std::string cellLabel;    // the stand-in label of the cell child without its version ("beads")
    std::string cellShader;   // the cell child's shader in the second version
    std::string pictures;     // the stem of the shipped pictures
    const char* tile2Mode;    // the default of "_ExtrenalTex2BlendMode"
    const char* opacity;      // the default of "_ExternalTexOpacity"
    const char* intensity;    // the default of "_Intensity"
    // The lookup's strength "_LutControlParam" w as the look sets it from "_Intensity", where the
    // look sets it.
    bool lutTakesIntensity;
};

// The tile blend modes, label and value, without 13.
inline const std::vector<std::pair<std::string, std::string>>& TileModes() {
    static const std::vector<std::pair<std::string, std::string>> modes = {
        {"Normal", "0"},       {"Screen", "1"},      {"Multiply", "2"},      {"Overlay", "3"},      {"HardLight", "4"},
        {"LinearLight", "5"},  {"Darken", "6"},      {"VividLight", "7"},    {"SoftLight", "8"},    {"ColorDodge", "9"},
        {"Lighten", "10"},     {"DarkerColor", "11"}, {"Color", "12"},       {"ColorBurn", "14"},   {"LinearBurn", "15"},
        {"LinearDodge", "16"}, {"LighterColor", "17"}, {"PinLight", "18"},   {"HardMix", "19"},     {"Difference", "20"},
        {"Exclusion", "21"},   {"Subtract", "22"},   {"Divide", "23"},       {"Hue", "24"},         {"Saturation", "25"}};
    return modes;
}

inline std::vector<ParamSpec> CellLookSchema(const CellLook& look) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_InputTexLut", ETParamType::UrlInput, "null", "_InputTexLut"},
            DoubleSlider(look.cellKey.c_str(), "0.3", "格子大小", 0, 1),
            {"_ExtrenalTex1", ETParamType::UrlInput, "null", "样式图1"},
            {"_ExtrenalTex1BlendMode", ETParamType::Int, "16", "混合模式", Style::List, 0, 0, TileModes()},
            {"_ExtrenalTex2", ETParamType::UrlInput, "null", "样式图2"},
            {"_ExtrenalTex2BlendMode", ETParamType::Int, look.tile2Mode, "混合模式", Style::List, 0, 0, TileModes()},
            DoubleSlider("_ExternalTexOpacity", look.opacity, "混合程度", 0, 1),
            DoubleSlider("_Intensity", look.intensity, "滤镜程度", 0, 1)};
}

// Every child of a cell look replaced by a stand-in answering RenderingError; the cell child of
// each version has its own label (<cellLabel>1, <cellLabel>2).
struct CellLookStandIns {
    std::shared_ptr<childstandin::CallLog> log = std::make_shared<childstandin::CallLog>();
    std::vector<std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration>> bound;
    explicit CellLookStandIns(const CellLook& look) {
        const std::pair<std::string, std::string> children[] = {{"3_2101_1", "lut"},
                                                                {look.cellChild + "1", look.cellLabel + "1"},
                                                                {look.cellChild + "2", look.cellLabel + "2"},
                                                                {"2_60_0", "mask"}};
        for (const auto& [key, label] : children)
            bound.push_back(childstandin::BindStandIn(key, label, log, ETRenderStatus::RenderingError,
                                                      childstandin::Setters::All));
    }
};

struct CellChainCase {
    const char* key;
    const char* cells;  // the label of the cell child the version uses
    int inW, outW;
    double cellSize;
    const char* cell;  // field × (temporary width / 1000 × 100), by hand
};
inline void PrintTo(const CellChainCase& c, std::ostream* os) {
    *os << c.key << " input " << c.inW << " output " << c.outW << " value " << c.cellSize;
}

// The host's values in schema order, then the chain lookup -> cells -> mask with the cells after
// the temporary's width; the stand-ins answer RenderingError and the look still answers Rendered.
// "_Intensity" (0.25 here) stays in its field; neither it nor the cell size nor the forwarded
// values land on the look's material.
inline void ExpectCellChain(const CellLook& look, const CellChainCase& c) {
    const std::string b = c.cells;
    CellLookStandIns children(look);
    auto e = MakeLoaded(c.key);
    const int h = 6;
    auto in = MakeTexture(Flat(c.inW, h, {200, 100, 50, 255}));
    auto out = MakeTarget(c.outW, h);
    SetTexture(*e, "_InputTex", in);
    SetDouble(*e, look.cellKey, c.cellSize);
    SetTexture(*e, "_InputTexLut", MakeTexture(Flat(4, 4, {1, 2, 3, 255})));
    SetTexture(*e, "_ExtrenalTex1", MakeTexture(Flat(4, 4, {4, 5, 6, 255})));
    SetInt(*e, "_ExtrenalTex1BlendMode", 3);
    SetTexture(*e, "_ExtrenalTex2", MakeTexture(Flat(4, 4, {7, 8, 9, 255})));
    SetInt(*e, "_ExtrenalTex2BlendMode", 21);
    SetDouble(*e, "_ExternalTexOpacity", 0.45);
    SetDouble(*e, "_Intensity", 0.25);
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), ETRenderStatus::Rendered);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    const int tw = c.inW < c.outW ? c.inW : c.outW;
    std::vector<std::string> want = {
        // the host's values, in schema order
        "lut.Tex _InputTexLut=T1", b + ".Tex _ExtrenalTex1=T2", b + ".Int _ExtrenalTex1BlendMode=3",
        b + ".Tex _ExtrenalTex2=T3", b + ".Int _ExtrenalTex2BlendMode=21", b + ".Double _ExternalTexOpacity=0.45",
        // the chain
        "lut.Tex _InputTex=in"};
    if (look.lutTakesIntensity) want.push_back("lut.Vector4 _LutControlParam=" + Vec(1, 0, 0, 0.25f));
    for (const std::string& s :
         {std::string("lut.Draw pass 0=out"), b + ".Tex _InputTex=out", b + ".Double " + look.cellKey + "=" + c.cell,
          b + ".Vector4 _ImageSize=" + Vec(1.0f / static_cast<float>(tw), 1.0f / h, static_cast<float>(tw), h),
          b + ".Draw pass 0=T4", std::string("mask.Tex _InputTexTop=in"), std::string("mask.Tex _InputTexBottom=T4"),
          std::string("mask.Double _Opacity=1"), std::string("mask.Draw pass 0=out")})
        want.push_back(s);
    EXPECT_EQ(childstandin::Sequence(*children.log, rec, in.get(), out.get()), want);

    using F = ET::ETShaderFactory;
    auto cellLook = std::dynamic_pointer_cast<ET::ETMosaicCellLook>(e);
    ASSERT_TRUE(cellLook);
    EXPECT_EQ(cellLook->_Intensity, 0.25);
    EXPECT_EQ(e->GetMatFloat(F::P_Intensity), 0.0f);
    EXPECT_EQ(e->GetMatFloat(orvik::gpu::Shader::PropertyToID(look.cellKey)), 0.0f);
    EXPECT_EQ(e->GetMatFloat(F::P_ExternalTexOpacity), 0.0f);
    EXPECT_EQ(e->GetMatInteger(F::P_ExtrenalTex1BlendMode), 0);
}

// A cell size of 0 or below copies the input bit for bit, with no child drawn.
inline void ExpectCellSizeZeroOrBelowCopies(const CellLook& look) {
    for (const std::string& key : look.keys) {
        for (double v : {0.0, -2.0}) {
            SCOPED_TRACE(key + " " + std::to_string(v));
            auto e = MakeLoaded(key);
            SetDouble(*e, look.cellKey, v);
            GiveShippedPictures(*e, look.pictures);
            const Image fixture = GradientFixture();
            auto in = MakeTexture(fixture);
            auto out = MakeTarget(fixture.w, fixture.h);
            SetTexture(*e, "_InputTex", in);
            orvik::gpu::DrawRecorder rec;
            EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), ETRenderStatus::Rendered);
            EXPECT_EQ(MaxDifference(ReadBack(*out), fixture), 0);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_TRUE(rec[0].isCopy());
        }
    }
}

struct TileModeCase {
    int mode1, mode2, pass;  // the two tile modes and the cell child's pass they pick
};

// The real cell child of the second version draws the given pass for each pair of tile modes with
// the modes and the default blend amount; where the look sets the lookup's strength, it is its
// default "_Intensity"; the mask takes the input as top and the temporary as bottom.
inline void ExpectTileModesPickTheCellPass(const CellLook& look, const std::vector<TileModeCase>& cases) {
    for (const TileModeCase c : cases) {
        SCOPED_TRACE(c.mode1 * 100 + c.mode2);
        auto e = MakeLoaded(look.keys[1]);
        GiveShippedPictures(*e, look.pictures);
        SetInt(*e, "_ExtrenalTex1BlendMode", c.mode1);
        SetInt(*e, "_ExtrenalTex2BlendMode", c.mode2);
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        const auto cells = rec.DrawsOf(look.cellShader);
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_EQ(cells[0].pass, c.pass);
        EXPECT_EQ(cells[0].Int("_ExtrenalTex1BlendMode"), c.mode1);
        EXPECT_EQ(cells[0].Int("_ExtrenalTex2BlendMode"), c.mode2);
        EXPECT_NEAR(cells[0].Float("_ExternalTexOpacity"), std::stod(look.opacity), 1e-6);
        if (look.lutTakesIntensity) {
            const auto lut = rec.DrawsOf("ETEffect_3_2101_1_magicEffectLut");
            ASSERT_EQ(lut.size(), 1u);
            const orvik::Vector4 control = lut[0].Vector("_LutControlParam");
            EXPECT_EQ(control.x, 1.0f);
            EXPECT_EQ(control.y, 0.0f);
            EXPECT_EQ(control.z, 0.0f);
            EXPECT_EQ(control.w, std::stof(look.intensity));
        }
        const auto mask = rec.DrawsOf("ETEffect_2_60_0_mask");
        ASSERT_EQ(mask.size(), 1u);
        EXPECT_EQ(mask[0].target.id, out.get());
        EXPECT_EQ(mask[0].Texture("_InputTexTop").id, in.get());
        EXPECT_EQ(mask[0].Texture("_InputTexBottom").id, cells[0].target.id);
        EXPECT_NEAR(mask[0].Float("_Opacity"), 1.0, 1e-6);
    }
}

}  // namespace mosaiclooktest
