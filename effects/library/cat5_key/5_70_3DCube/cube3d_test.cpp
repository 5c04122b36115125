// 3D cubes and the shared shape model: schemas, the size forms, the anti-aliasing strategies as
// recorded draw plans, and the rendered box against a CPU ray-box reference of the camera model
// (camera at _Position looking at the origin, focal length 3 over a screen spanning -1..1
// vertically, model turned by Ry·Rx·Rz of the Euler angles): silhouette, picture on the faces,
// depth, lighting and texture continuation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat5_key/ET3DShapeModel.h"
#include "effects/library/cat5_key/5_70_3DCube/ETCube3DEffects.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace cube3d_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

// The tests render right after this call without waiting on anything, so the new value has to be
// in place by the next render.
void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// ---- schemas -----------------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>> kFirstTypes = {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}};
const std::vector<std::pair<std::string, std::string>> kOnOff = {{"关", "0"}, {"开", "1"}};

// The expected rows are spelled out here instead of being read from the effect's own table, so a
// changed default shows as a mismatch. Values are in printed form: the table's "1.0" is "1" here,
// and colours carry an RGBA prefix.
TEST(Cube3D, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    const std::vector<ParamSpec> first = {
        {"_InputTex", ETParamType::RetainInput, "null", ""},
        {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "模型中心"},
        {"_Scale", ETParamType::Vector4, "(1, 1, 1, 0)", "模型缩放"},
        {"_ScaleNext", ETParamType::Double, "1", "统一缩放", Style::Slider, 0, 10},
        {"_Rotation", ETParamType::Vector4, "(30, 30, 10, 0)", "模型旋转"},
        {"_ColorA", ETParamType::Color, "RGBA(0.8, 0.2, 0.3, 1)", "模型颜色"},
        {"_Scale1", ETParamType::Vector4, "(1, 1, 1, 0)", "贴图缩放"},
        {"_Clip", ETParamType::Double, "1", "裁剪", Style::Slider, 0.1, 10},
        {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        {"_Opacity", ETParamType::Double, "1", "贴图", Style::Slider, 0, 1},
        {"_Type", ETParamType::Int, "2", "类型", Style::List, 0, 0, kFirstTypes},
        {"_ColorB", ETParamType::Color, "RGBA(1, 1, 1, 1)", "光源颜色"},
        {"_ColorC", ETParamType::Color, "RGBA(0.3, 0.3, 0.3, 1)", "环境光颜色"},
        {"_Rotation2", ETParamType::Vector4, "(15, 0, 0, 0)", "光源角度"},
        {"_Length", ETParamType::Double, "5", "光源距离", Style::Slider, 0.1, 10},
        {"_Strength", ETParamType::Double, "1", "光源强度", Style::Slider, 0, 5},
        {"_Mode", ETParamType::Int, "0", "抗锯齿", Style::List, 0, 0, kOnOff},
        {"_Mirror", ETParamType::Double, "8", "镜面反光", Style::Slider, 1, 20},
        {"_Intensity", ETParamType::Double, "1", "反光度", Style::Slider, 0, 1},
        {"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"},
    };
    // Returns a copy of a first-cube row. An unknown key throws, so a typing slip cannot quietly
    // shorten the second list.
    auto row = [&](const char* key) {
        for (const auto& p : first)
            if (std::string(p.key) == key) return p;
        throw std::logic_error(key);
    };
    // Follows the order of 5_70_1: rows shared with the first cube are fetched by key, new or
    // changed ones are written out between them.
    std::vector<ParamSpec> second;
    for (const char* key : {"_InputTex", "_Anchor", "_Scale", "_ScaleNext", "_Rotation"}) second.push_back(row(key));
    second.push_back({"_Smooth", ETParamType::Double, "0.01", "平滑化", Style::Slider, 0.001, 1});
    for (const char* key : {"_ColorA", "_Opacity", "_Scale1", "_Clip", "_Offset"}) second.push_back(row(key));
    second.push_back({"_Repeat", ETParamType::Int, "1", "拼贴方式", Style::List, 0, 0, {{"镜像", "0"}, {"平铺", "1"}, {"透明", "2"}}});
    for (const char* key : {"_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength"}) second.push_back(row(key));
    second.push_back({"_Mode", ETParamType::Int, "2", "抗锯齿", Style::List, 0, 0, {{"关", "0"}, {"开", "1"}, {"SSAA", "2"}}});
    second.push_back({"_Ratio", ETParamType::Double, "1.25", "抗锯齿", Style::Slider, 1, 2});
    second.push_back({"_Mirror", ETParamType::Double, "1", "镜面反光", Style::Slider, 1, 20});
    second.push_back({"_Intensity", ETParamType::Double, "0", "反光度", Style::Slider, 0, 1});
    second.push_back(row("_Position"));
    // The 20 rows of the first cube plus "_Smooth", "_Repeat" and "_Ratio" make 23.
    ASSERT_EQ(second.size(), 23u);
    ExpectKeySpec({"5_70_0", &ET::ETEffect_5_70_0_3DCube::GetEffectDescription, "<5_70_0>[3D 立方体]", 20230323, first});
    ExpectKeySpec({"5_70_1", &ET::ETEffect_5_70_1_3DCube::GetEffectDescription, "<5_70_1>[3D 立方体][性能优化]", 20240326,
                   second});
}

// The standard rows of the later versions, and a schema built from an order plus differing rows.
TEST(Shape3DModel, SchemaIsTheKeyOrderWithDifferingRowsOverTheStandardOnes) {
    // Without a third argument the builder falls back to its standard rows. The given "_Rotation"
    // row must win over the standard one, and its default is written without parentheses to show
    // that this form parses too.
    const auto list = ET::Shape3D::BuildSchema(
        {"_Mode", "_Rotation", "_Type", "_Loop"},
        {{"_Rotation", ETParamType::Vector4, "30, 30, 10, 0", "旋转"}});
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->paramKey, "_Mode");
    // The standard "_Mode" starts at 1, unlike the first cube's 0, so the source of the row can be
    // told from the value.
    EXPECT_EQ(ET::ParamValueToString(list[0]->paramValue), "1");
    ASSERT_TRUE(list[0]->paramStyle);
    ASSERT_EQ(list[0]->paramStyle->list_items.size(), 2u);
    EXPECT_EQ(ET::ParamValueToString(list[1]->paramValue), "(30, 30, 10, 0)");
    EXPECT_EQ(list[1]->paramDesc, "旋转");
    // A row that names no style must come out with none, not with an empty slider or list.
    EXPECT_FALSE(list[1]->paramStyle);
    ASSERT_TRUE(list[2]->paramStyle);
    const std::vector<std::string> types = {"仅贴图", "点光源", "平行光", "深度", "法线", "贴图"};
    ASSERT_EQ(list[2]->paramStyle->list_items.size(), types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(list[2]->paramStyle->list_items[i].title, types[i]);
        // The value of a list item is its index as text, so the order of the titles is part of the
        // contract with the shader's "_Type".
        EXPECT_EQ(list[2]->paramStyle->list_items[i].value, std::to_string(i));
    }
    EXPECT_EQ(list[3]->paramStyle->slider_min, 50);
    EXPECT_EQ(list[3]->paramStyle->slider_max, 200);
    // A key with no row is a programming error and throws; it is not skipped.
    EXPECT_THROW(ET::Shape3D::BuildSchema({"_Nothing"}, {}), std::logic_error);
}

// ---- size forms and supersampled sides -----------------------------------------------------------

TEST(Shape3DModel, SizeFormsPutHeightSecondAndTheSmallestLast) {
    struct Case {
        bool height;
        float s, h;
        orvik::Vector4 v, want;
    };
    // The height form takes its second side from h and moves v.y to third place, leaving v.z out:
    // s = 2, h = 0.5, v = (1, 2, 3) gives 1·2, 0.5·2, 2·2 and the smallest, so (2, 1, 4, 1). The
    // three-axis form scales v as it stands.
    const Case cases[] = {
        {false, 2, 0, {1, 0.5f, 3, 0}, {2, 1, 6, 1}},
        {false, 1.5f, 0, {1, 2, 0.5f, 0}, {1.5f, 3, 0.75f, 0.75f}},
        {true, 2, 0.5f, {1, 2, 3, 0}, {2, 1, 4, 1}},
        {true, 2, 3, {1, 0.5f, 7, 0}, {2, 6, 1, 1}},
        {true, 1, 2, {3, 0.5f, 1, 0}, {3, 2, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        const auto got = c.height ? ET::Shape3D::HeightSize(c.s, c.h, c.v) : ET::Shape3D::ThreeAxisSize(c.s, c.v);
        EXPECT_FLOAT_EQ(got.x, c.want.x);
        EXPECT_FLOAT_EQ(got.y, c.want.y);
        EXPECT_FLOAT_EQ(got.z, c.want.z);
        EXPECT_FLOAT_EQ(got.w, c.want.w);
    }
    EXPECT_EQ(ET::Shape3D::SupersampledSide(1.25f, 101), 126);
    // Sides are cut, not rounded: 1.25 · 75 = 93.75 gives 93.
    EXPECT_EQ(ET::Shape3D::SupersampledSide(1.25f, 75), 93);
    EXPECT_EQ(ET::Shape3D::SupersampledSide(1.25f, 1920), 2400);
    EXPECT_EQ(ET::Shape3D::SupersampledSide(0.0f, 64), 1);  // never an empty target
}

// ---- strategies as draw plans ----------------------------------------------------------------------

// "pass N->WxH" / "copy WxH->WxH", with "out" for the output.
std::vector<std::string> CubePlan(const DrawRecorder& rec, const orvik::gpu::Texture* out) {
    // The output is recognised by identity, not by size. At ratio 1.0 the temporary is as large as
    // the output, and size alone could not tell a draw into one from a draw into the other.
    auto name = [&](const orvik::gpu::RecordedTexture& t) {
        return t.id == out ? std::string("out") : std::to_string(t.width) + "x" + std::to_string(t.height);
    };
    std::vector<std::string> plan;
    for (const auto& d : rec.Draws())
        plan.push_back(d.isCopy() ? "copy " + name(d.source) + "->" + name(d.target)
                                  : "pass " + std::to_string(d.pass) + "->" + name(d.target));
    return plan;
}

// Compares the recorded draws with the expected list, so an extra, missing or reordered draw fails
// even where the picture would look the same.
TEST(Cube3D, AntiAliasingStrategiesDrawTheirPlans) {
    struct Case {
        const char* key;
        int mode;
        double ratio;  // < 0: not set
        int w, h;
        std::vector<std::string> plan;
    };
    // "_Mode" 7 lies outside the list and still takes the multi-sample pass. For 5_70_1, mode 1
    // keeps to a single draw of pass 0. Ratio 0.5 is below the slider's minimum of 1 but is used
    // as given: 101 x 75 becomes 50 x 37. With no ratio set, the default 1.25 gives 126 x 93.
    const Case cases[] = {
        {"5_70_0", 0, -1, 64, 48, {"pass 0->out"}},
        {"5_70_0", 1, -1, 64, 48, {"pass 3->out"}},
        {"5_70_0", 7, -1, 64, 48, {"pass 3->out"}},
        {"5_70_1", 0, -1, 64, 48, {"pass 0->out"}},
        {"5_70_1", 1, -1, 64, 48, {"pass 0->out"}},
        {"5_70_1", 2, 1.25, 1080, 1920, {"pass 0->1350x2400", "copy 1350x2400->out"}},
        {"5_70_1", 2, 1.0, 1080, 1920, {"pass 0->1080x1920", "copy 1080x1920->out"}},
        {"5_70_1", 2, 0.5, 101, 75, {"pass 0->50x37", "copy 50x37->out"}},
        {"5_70_1", 2, -1, 101, 75, {"pass 0->126x93", "copy 126x93->out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode) + " ratio " + std::to_string(c.ratio));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", c.mode);
        // A negative ratio leaves the parameter untouched, so that case tests the schema default.
        if (c.ratio >= 0) SetDouble(*e, "_Ratio", c.ratio);
        SetDouble(*e, "_ScaleNext", 0);  // nothing to hit: the march leaves at once on large targets
        SetTexture(*e, "_InputTex", MakeTexture(Flat(4, 4, {90, 90, 90, 255})));
        auto out = MakeTarget(c.w, c.h);
        // Created once the effect, texture and target are ready, so the plan holds just the draws
        // of the render below.
        DrawRecorder rec;
        RenderInto(*e, out);
        EXPECT_EQ(CubePlan(rec, out.get()), c.plan);
        // The plan comparison above does not stop the test, so an empty recording has to be ruled
        // out before its first entry is read.
        if (!rec.Draws().empty() && !rec[0].isCopy()) { EXPECT_EQ(rec[0].shader, e->ShaderName()); }
    }
}

// ---- CPU reference of the box --------------------------------------------------------------------

using V3 = std::array<double, 3>;

// Used here for rotations, whose transpose is also their inverse; MulT relies on that to undo Mul.
struct Mat3 {
    double m[3][3];  // m[row][col]
    V3 Mul(const V3& v) const {
        return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
                m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
    }
    // Multiplies by the transpose, which carries a world-space vector into the turned model's own
    // space.
    V3 MulT(const V3& v) const {
        return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2], m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
                m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
    }
    Mat3 operator*(const Mat3& o) const {
        // The braces zero the matrix, which the sums below need as their starting value.
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
        return r;
    }
};

// Read from the right: a vector is turned about z first, then x, then y. Swapping factors changes
// the outline as soon as two angles are non-zero, as in the (30, 30, 10) case.
Mat3 EulerRyRxRz(double xDeg, double yDeg, double zDeg) {
    const double k = M_PI / 180.0;
    const double cx = std::cos(xDeg * k), sx = std::sin(xDeg * k), cy = std::cos(yDeg * k), sy = std::sin(yDeg * k),
                 cz = std::cos(zDeg * k), sz = std::sin(zDeg * k);
    const Mat3 rx{{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
    const Mat3 ry{{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
    const Mat3 rz{{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
    return ry * rx * rz;
}

// A default-made value means a miss; t and pm have meaning only when hit is true.
struct BoxHit {
    bool hit = false;
    double t = 0;
    V3 pm{};  // the model-space hit point
};

// The camera ray through the centre of pixel (x, y) (rows bottom-up) against a box of half extents
// b centred at the origin, turned by rot; camera at (0, 0, -8).
BoxHit CastAtBox(int x, int y, int w, int h, const V3& b, const Mat3& rot) {
    // Half a pixel is added to sample at the centre, as the rasteriser does.
    const double u = (x + 0.5) / w, v = (y + 0.5) / h;
    // The vertical range is -1..1 and the horizontal one is widened by the aspect ratio: at 128 x
    // 96 it runs to about 1.33 on either side, so the box keeps its proportions.
    const double qx = (2 * u - 1) * w / h, qy = 2 * v - 1;
    // The 9 is the focal length 3 squared; dividing by len makes the direction a unit vector, so t
    // is a true distance.
    const double len = std::sqrt(qx * qx + qy * qy + 9.0);
    // The ray is turned into model space instead of turning the box, which leaves an axis-aligned
    // box to test. A rotation keeps lengths, so t is the same in both spaces.
    const V3 rd = rot.MulT({qx / len, qy / len, 3.0 / len});
    const V3 ro = rot.MulT({0, 0, -8});
    // Narrows the ray to the stretch that lies between both planes of each axis in turn; what
    // remains after three axes is inside the box.
    double tmin = -1e9, tmax = 1e9;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of planes would divide by almost zero. It misses when it
        // starts outside them; otherwise this axis sets no limit.
        if (std::abs(rd[i]) < 1e-12) {
            if (std::abs(ro[i]) > b[i]) return {};
            continue;
        }
        double t0 = (-b[i] - ro[i]) / rd[i], t1 = (b[i] - ro[i]) / rd[i];
        // A negative direction meets the far plane first, so the pair is put in order before it
        // narrows the range.
        if (t0 > t1) std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
    }
    // An empty range is a miss, and a box that ends behind the camera does not count either.
    if (tmin > tmax || tmax < 0) return {};
    BoxHit r;
    r.hit = true;
    // The entry distance. Straight at the unturned unit box it is (-1 + 8) / 1 = 7, where the
    // front face stands.
    r.t = tmin;
    r.pm = {ro[0] + rd[0] * tmin, ro[1] + rd[1] * tmin, ro[2] + rd[2] * tmin};
    return r;
}

// A picture of 4 x 4 flat blocks of distinct colours, 8 texels each.
Image BlockPicture() {
    // Red tells the column and green the row, so a shifted, swapped or flipped picture gives a
    // wrong colour. Values run from 30 to 210 in these two channels and never clip.
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        const int bx = x / 8, by = y / 8;
        return {30 + bx * 60, 30 + by * 60, 200 - (bx + by) * 20, 255};
    });
}
// The block colour at texture coordinate uv, or nothing when uv is within `margin` of a block border.
std::optional<std::array<int, 4>> BlockAt(const Image& pic, double u, double v, double margin = 0.03) {
    const double fu = u * 4, fv = v * 4;
    if (u < 0 || v < 0 || u >= 1 || v >= 1) return std::nullopt;
    // The margin is in texture units, so it is multiplied by 4 to compare in blocks. The default
    // 0.03 is 0.12 of a block, about one texel, which keeps clear of colours blended by filtering.
    if (std::abs(fu - std::round(fu)) < margin * 4 || std::abs(fv - std::round(fv)) < margin * 4) return std::nullopt;
    // Reads the middle texel of the block: u = 0.3 gives 1.2, block 1, texel 12. The range check
    // above keeps the block index at 3 or less.
    const int x = static_cast<int>(fu) * 8 + 4, y = static_cast<int>(fv) * 8 + 4;
    return std::array<int, 4>{pic.at(x, y, 0), pic.at(x, y, 1), pic.at(x, y, 2), pic.at(x, y, 3)};
}

// Pixels beyond the image count as misses, so a box pixel on the image border is treated as lying
// on the outline and left out.
bool RefHitAt(int x, int y, int w, int h, const V3& b, const Mat3& rot) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    return CastAtBox(x, y, w, h, b, rot).hit;
}
// True when the 3 x 3 neighbourhood of the pixel is all inside or all outside the reference box.
bool AwayFromOutline(int x, int y, int w, int h, const V3& b, const Mat3& rot) {
    // Rounding may decide a pixel on the very edge differently on GPU and CPU, so a pixel counts
    // only if its eight neighbours agree with it.
    const bool c = RefHitAt(x, y, w, h, b, rot);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (RefHitAt(x + dx, y + dy, w, h, b, rot) != c) return false;
    return true;
}

// ---- rendered box --------------------------------------------------------------------------------

TEST(Cube3D, OutlineMatchesTheProjectedBoxAndDepthGrowsWithDistance) {
    struct Case {
        const char* key;
        V3 rot;
        V3 scale;
        double scaleNext;
        int w, h;
    };
    const Case cases[] = {
        {"5_70_0", {30, 30, 10}, {1, 1, 1}, 1, 128, 128},
        {"5_70_0", {0, 45, 0}, {1, 0.5, 1}, 1.5, 128, 96},
        {"5_70_1", {-20, 60, 35}, {1.2, 1, 0.6}, 1, 128, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " rot " + std::to_string(c.rot[0]) + "," + std::to_string(c.rot[1]));
        auto e = MakeLoaded(c.key);
        // One ray per pixel, so alpha is either 0 or 255 and can be compared exactly.
        SetInt(*e, "_Mode", 0);
        // Type 3 draws depth as grey. The first cube's list offers 0 to 2 only, yet its shader
        // accepts the value.
        SetInt(*e, "_Type", 3);
        SetVector(*e, "_Rotation", {float(c.rot[0]), float(c.rot[1]), float(c.rot[2]), 0});
        SetVector(*e, "_Scale", {float(c.scale[0]), float(c.scale[1]), float(c.scale[2]), 0});
        SetDouble(*e, "_ScaleNext", c.scaleNext);
        // The rounding is taken down to its slider minimum, as the reference box has sharp edges.
        if (std::string(c.key) == "5_70_1") SetDouble(*e, "_Smooth", 0.001);
        const Image out = RenderRoot(*e, BlockPicture(), c.w, c.h);
        const Mat3 rot = EulerRyRxRz(c.rot[0], c.rot[1], c.rot[2]);
        // The scales are half extents: (1, 0.5, 1) at 1.5 is a box reaching 1.5, 0.75 and 1.5 from
        // its centre.
        const V3 b = {c.scale[0] * c.scaleNext, c.scale[1] * c.scaleNext, c.scale[2] * c.scaleNext};
        int inside = 0, checked = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (!AwayFromOutline(x, y, c.w, c.h, b, rot)) continue;
                ++checked;
                const BoxHit r = CastAtBox(x, y, c.w, c.h, b, rot);
                ASSERT_EQ(out.at(x, y, 3), r.hit ? 255 : 0) << x << "," << y;
                if (!r.hit) continue;
                ++inside;
                // Depth is shown as distance over 16: the distance 7 gives 255 · 7 / 16 = 111.6, a
                // grey of 112.
                const int grey = static_cast<int>(std::lround(255 * std::clamp(r.t / 16.0, 0.0, 1.0)));
                ASSERT_NEAR(out.at(x, y, 0), grey, 3) << x << "," << y;
            }
        // Guards against an empty comparison: at least about a twentieth of the checked pixels
        // must hit the box, and some must miss it.
        EXPECT_GT(inside, checked / 20);
        EXPECT_LT(inside, checked);
    }
}

// Unturned box: its front face (model z = -1) faces the camera and shows the picture across it.
TEST(Cube3D, TextureOnlyShowsThePictureAndLightsScaleIt) {
    struct Case {
        int type;
        double strength;
        // A lit case expects ambient plus strength times diffuse. The default ambient is 0.3, so
        // strength 0.5 gives 0.8 and a red of 210 should come out as 168. Type 0 ignores the
        // lights.
        double factor;  // expected colour = picture · factor on the front face
    };
    // Light along the view axis (angles 0): the front face's normal faces it, diffuse 1; no highlight.
    const Case cases[] = {{0, 1, 1.0}, {2, 0.5, 0.3 + 0.5}, {2, 0.25, 0.3 + 0.25}};
    const Image pic = BlockPicture();
    const Mat3 rot = EulerRyRxRz(0, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " strength " + std::to_string(c.strength));
        auto e = MakeLoaded("5_70_0");
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Type", c.type);
        SetDouble(*e, "_Strength", c.strength);
        // This key starts with "_Intensity" 1, whose highlight would add to the plain product
        // being tested.
        SetDouble(*e, "_Intensity", 0);
        // Both rotations have non-zero defaults, so they must be cleared to bring face and light
        // onto the view axis.
        SetVector(*e, "_Rotation", {0, 0, 0, 0});
        SetVector(*e, "_Rotation2", {0, 0, 0, 0});
        const Image out = RenderRoot(*e, pic, 128, 128);
        int checked = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const BoxHit r = CastAtBox(x, y, 128, 128, {1, 1, 1}, rot);
                if (!r.hit || !AwayFromOutline(x, y, 128, 128, {1, 1, 1}, rot)) continue;
                // Model coordinates -1..1 on the front face become 0..1 across the picture: x =
                // 0.2 is read at 0.6, in the third block.
                const auto want = BlockAt(pic, r.pm[0] * 0.5 + 0.5, r.pm[1] * 0.5 + 0.5);
                if (!want) continue;
                ++checked;
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(out.at(x, y, ch), std::min(255.0, (*want)[ch] * c.factor), 3) << x << "," << y;
            }
        // The front face spans about 3 / 7 of 128, or 55 pixels, each way, so over 1000 samples
        // must remain after the skipped borders.
        EXPECT_GT(checked, 1000);
    }
}

// 5_70_1 with the picture at half size on each face: beyond it, mirrored, tiled or transparent.
TEST(Cube3D, RepeatContinuesThePictureBeyondItsRectangle) {
    const Image pic = BlockPicture();
    const Mat3 rot = EulerRyRxRz(0, 0, 0);
    for (int repeat : {0, 1, 2}) {
        SCOPED_TRACE("repeat " + std::to_string(repeat));
        auto e = MakeLoaded("5_70_1");
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Type", 0);
        SetInt(*e, "_Repeat", repeat);
        SetDouble(*e, "_Smooth", 0.001);
        SetVector(*e, "_Rotation", {0, 0, 0, 0});
        // Half size leaves a band around the picture on each face, where the continuation shows.
        SetVector(*e, "_Scale1", {0.5f, 0.5f, 1, 0});
        const Image out = RenderRoot(*e, pic, 128, 128);
        int inside = 0, beyond = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const BoxHit r = CastAtBox(x, y, 128, 128, {1, 1, 1}, rot);
                if (!r.hit || !AwayFromOutline(x, y, 128, 128, {1, 1, 1}, rot)) continue;
                // Face coordinate f, texture coordinate 2 f - 0.5.
                double u = r.pm[0] + 0.5, v = r.pm[1] + 0.5;
                // With f = (x + 1) / 2 the coordinate 2 f - 0.5 reduces to x + 0.5, so a face
                // spans -0.5 to 1.5 and the picture its middle half.
                const bool out_of_picture = u < 0 || u > 1 || v < 0 || v > 1;
                if (out_of_picture && repeat == 2) {
                    // Near the picture's border filtering may mix picture and transparency, so
                    // these pixels are left out.
                    if (std::min({std::abs(u), std::abs(u - 1), std::abs(v), std::abs(v - 1)}) < 0.05) continue;
                    ++beyond;
                    // The ray does hit the box here; the transparent setting must still leave the
                    // pixel empty.
                    ASSERT_EQ(out.at(x, y, 3), 0) << x << "," << y;
                    continue;
                }
                // Tiling keeps the fraction: 1.3 reads at 0.3 and -0.2 at 0.8.
                if (repeat == 1) u -= std::floor(u), v -= std::floor(v);
                if (repeat == 0) {
                    // Mirroring folds with period 2: 1.3 reads at 0.7, while -0.2 becomes 1.8 and
                    // reads at 0.2.
                    u = 1 - std::abs(1 - (u - 2 * std::floor(u / 2)));
                    v = 1 - std::abs(1 - (v - 2 * std::floor(v / 2)));
                }
                // The margin is doubled because at half size one pixel steps twice as far through
                // the picture.
                const auto want = BlockAt(pic, u, v, 0.06);
                if (!want) continue;
                (out_of_picture ? beyond : inside)++;
                ASSERT_EQ(out.at(x, y, 3), 255) << x << "," << y;
                for (int ch = 0; ch < 3; ++ch) ASSERT_NEAR(out.at(x, y, ch), (*want)[ch], 3) << x << "," << y;
            }
        // Both regions need enough samples, or a wrong continuation could pass unseen.
        EXPECT_GT(inside, 100);
        EXPECT_GT(beyond, 100);
    }
}

// The anti-aliased draws leave partly covered pixels on the outline; one ray per pixel does not.
TEST(Cube3D, AntiAliasedDrawsSoftenTheOutline) {
    struct Case {
        const char* key;
        int mode;
        bool soft;
    };
    // 5_70_1 at mode 1 must soften the outline as well, although its plan is the same single pass
    // 0 as at mode 0.
    const Case cases[] = {{"5_70_0", 0, false}, {"5_70_0", 1, true}, {"5_70_1", 0, false}, {"5_70_1", 1, true},
                          {"5_70_1", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", c.mode);
        if (c.mode == 2) SetDouble(*e, "_Ratio", 1.5);
        const Image out = RenderRoot(*e, BlockPicture(), 96, 96);
        int partial = 0, opaque = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const int a = out.at(x, y, 3);
                // Alpha within 10 of either end is not counted as partial, which leaves room for
                // rounding.
                partial += a > 10 && a < 245;
                opaque += a == 255;
            }
        // An empty picture has no partial pixels either, so the hard-edged cases need proof that a
        // box was drawn.
        EXPECT_GT(opaque, 500);
        if (c.soft)
            EXPECT_GT(partial, 20);
        else
            EXPECT_EQ(partial, 0);
    }
}

}  // namespace
}  // namespace cube3d_test
