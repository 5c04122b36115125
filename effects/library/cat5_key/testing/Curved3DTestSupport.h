#pragma once
// Tests of the curved 3D shapes (5_71 sphere, 5_72 cylinder, 5_73 torus, 5_85 hollow cylinder): the
// documented schema rows they share, and the checks every version runs with its own cases (the
// anti-aliasing draws, "_Size", the silhouette against a CPU ray reference, a 128 x 128 render).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace curvedtest {

using namespace efftest;
using cat5test::SetVector;
using ET::ETParamType;
using Items = std::vector<std::pair<std::string, std::string>>;
inline const Items kTypeFirst = {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}};
inline const Items kTypeLater = {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}, {"深度", "3"}, {"法线", "4"}, {"贴图", "5"}};
inline const Items kRepeat = {{"镜像", "0"}, {"平铺", "1"}, {"透明", "2"}};
inline const Items kOnOff = {{"关", "0"}, {"开", "1"}};
inline const Items kOnOffSsaa = {{"关", "0"}, {"开", "1"}, {"SSAA", "2"}};

// The sphere's first schema, as documented.
inline std::vector<ParamSpec> SphereRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", ""},
            {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
            {"_Scale", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
            {"_ScaleNext", ETParamType::Double, "1", "缩放", Style::Slider, 0, 10},
            {"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "模型旋转"},
            {"_ColorA", ETParamType::Color, "RGBA(0.8, 0.2, 0.3, 1)", "模型颜色"},
            {"_Scale1", ETParamType::Vector4, "(1, 1, 0, 0)", "贴图缩放"},
            {"_Clip", ETParamType::Double, "1", "贴图裁剪", Style::Slider, 0.1, 10},
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "贴图偏移"},
            {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
            {"_Type", ETParamType::Int, "2", "类型", Style::List, 0, 0, kTypeFirst},
            {"_ColorB", ETParamType::Color, "RGBA(1, 1, 1, 1)", "光源颜色"},
            {"_ColorC", ETParamType::Color, "RGBA(0.3, 0.3, 0.3, 1)", "环境光颜色"},
            {"_Rotation2", ETParamType::Vector4, "(15, -15, 0, 0)", "光源角度"},
            {"_Length", ETParamType::Double, "5", "光源距离", Style::Slider, 0.1, 10},
            {"_Strength", ETParamType::Double, "1", "光源强度", Style::Slider, 0, 5},
            {"_Mode", ETParamType::Int, "0", "抗锯齿", Style::List, 0, 0, kOnOff},
            {"_Mirror", ETParamType::Double, "20", "镜面反光", Style::Slider, 1, 20},
            {"_Intensity", ETParamType::Double, "0.1", "反光度", Style::Slider, 0, 1},
            {"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"}};
}

// `base` reordered to `order`, each key taken from `changed` when it is there.
inline std::vector<ParamSpec> Reordered(const std::vector<ParamSpec>& base, const std::vector<std::string>& order,
                                 const std::vector<ParamSpec>& changed) {
    std::vector<ParamSpec> out;
    for (const std::string& k : order) {
        const ParamSpec* found = nullptr;
        for (const ParamSpec& p : changed)
            if (k == p.key) found = &p;
        for (const ParamSpec& p : base)
            if (!found && k == p.key) found = &p;
        if (!found) ADD_FAILURE() << "test table lacks " << k;
        else out.push_back(*found);
    }
    return out;
}

inline const ParamSpec kRepeatRow{"_Repeat", ETParamType::Int, "1", "拼贴方式", Style::List, 0, 0, kRepeat};
inline const ParamSpec kMirror1{"_Mirror", ETParamType::Double, "1", "镜面反光", Style::Slider, 1, 20};
inline const ParamSpec kIntensity0{"_Intensity", ETParamType::Double, "0", "反光度", Style::Slider, 0, 1};

// ---- anti-aliasing draws ---------------------------------------------------------------------------

struct Draw {
    int pass;       // -1: a plain copy
    int w, h;       // target size
    bool intoOutput;
};

// A version at a "_Mode" (and a "_ScaleNext" or "_Ratio" when not negative) drawing into a w x h
// output: the draws it makes, in order.
struct DrawCase {
        const char* key;
        int mode;
        double scaleNext;  // < 0: left at its default
        double ratio;      // < 0: left at its default
        int w, h;
        std::vector<Draw> draws;
};

inline void ExpectDrawsItsPassesIntoItsTargets(const std::vector<DrawCase>& cases) {
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode) + " " + std::to_string(c.w));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", c.mode);
        if (c.scaleNext >= 0) SetDouble(*e, "_ScaleNext", c.scaleNext);
        if (c.ratio >= 0) SetDouble(*e, "_Ratio", c.ratio);
        auto tex = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", tex);
        auto out = MakeTarget(c.w, c.h);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);  // status Rendered, no temporary held
        ASSERT_EQ(rec.size(), c.draws.size());
        for (size_t i = 0; i < rec.size(); ++i) {
            SCOPED_TRACE(i);
            const Draw& want = c.draws[i];
            if (want.pass < 0) {
                EXPECT_TRUE(rec[i].isCopy());
                EXPECT_EQ(rec[i].source.id, rec[i - 1].target.id);  // the supersampled picture
            } else {
                EXPECT_FALSE(rec[i].isCopy());
                EXPECT_EQ(rec[i].shader, e->ShaderName());
                EXPECT_EQ(rec[i].pass, want.pass);
                EXPECT_EQ(rec[i].Int("_Mode"), c.mode);
            }
            EXPECT_EQ(rec[i].target.width, want.w);
            EXPECT_EQ(rec[i].target.height, want.h);
            EXPECT_EQ(rec[i].target.id == out.get(), want.intoOutput);
        }
        // Post passes: pass 1 reads the output, pass 2 the temporary; pass 0 reads the layer.
        if (c.draws.size() == 3) {
            EXPECT_EQ(rec[0].Texture("_InputTex").id, tex.get());
            EXPECT_EQ(rec[1].Texture("_InputTex").id, out.get());
            EXPECT_EQ(rec[2].Texture("_InputTex").id, rec[1].target.id);
        }
    }
}

// "_Size" of the first draw for a scale s, a vector v of "scaleKey" and (5_85_0) a height.
struct SizeCase {
    const char* key;
    const char* scaleKey;
    double s;
    orvik::Vector4 v;
    double height;  // 5_85_0 only
    orvik::Vector4 size;
};

inline void ExpectSizeVectorFollowsItsForm(const std::vector<SizeCase>& cases) {
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.key);
        auto e = MakeLoaded(c.key);
        if (std::string(c.key) == "5_71_1") {
            SetDouble(*e, "_ScaleNext", c.s);
        } else {
            SetDouble(*e, "_Scale", c.s);
            SetDouble(*e, "_Height", c.height);
        }
        SetVector(*e, c.scaleKey, c.v);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(8, 8));
        ASSERT_FALSE(rec.Draws().empty());
        const orvik::Vector4 got = rec[0].Vector("_Size");
        EXPECT_FLOAT_EQ(got.x, c.size.x);
        EXPECT_FLOAT_EQ(got.y, c.size.y);
        EXPECT_FLOAT_EQ(got.z, c.size.z);
        EXPECT_FLOAT_EQ(got.w, c.size.w);
    }
}

// ---- pictures --------------------------------------------------------------------------------------

// The shader's camera: a pinhole at (0, 0, -8) looking along +z, focal length 3 over the half
// height; the pixel centre (x + 0.5, y + 0.5) of a w x h picture (rows bottom-up).
struct CpuRay {
    double ox, oy, oz, dx, dy, dz;
};
inline CpuRay PixelRay(int x, int y, int w, int h) {
    const double u = ((x + 0.5) / w * 2 - 1) * w / h, v = (y + 0.5) / h * 2 - 1;
    const double n = std::sqrt(u * u + v * v + 9);
    return {0, 0, -8, u / n, v / n, 3 / n};
}
// Distance from the origin to the ray's line.
inline double MissDistance(const CpuRay& r) {
    const double t = -(r.ox * r.dx + r.oy * r.dy + r.oz * r.dz);
    const double px = r.ox + r.dx * t, py = r.oy + r.dy * t, pz = r.oz + r.dz * t;
    return std::sqrt(px * px + py * py + pz * pz);
}
// Whether the ray hits the torus (centre-line radius R in the xy plane, tube radius r), by
// stepping along it.
inline bool HitsTorus(const CpuRay& ray, double R, double r) {
    for (double t = 4; t < 12; t += 0.002) {
        const double x = ray.ox + ray.dx * t, y = ray.oy + ray.dy * t, z = ray.oz + ray.dz * t;
        const double q = std::sqrt(x * x + y * y) - R;
        if (q * q + z * z < r * r) return true;
    }
    return false;
}

// With "_Mode" 0 on a 128 x 128 target the alpha is the CPU shape's: the sphere of radius 1, or
// the ring of radius 1 with a tube of 0.2 (its hole at the centre); unsure edge pixels are skipped.
inline void ExpectSilhouetteMatchesTheCpuShape(const char* key, bool torus) {
    const int w = 128, h = 128;
    SCOPED_TRACE(key);
    auto e = MakeLoaded(key);
    SetInt(*e, "_Mode", 0);
    const Image out = RenderRoot(*e, GradientFixture(), w, h);
    int checked = 0, wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const CpuRay r = PixelRay(x, y, w, h);
            bool inside, sure;
            if (torus) {  // ring of radius 1, tube 0.2 (width 0.4)
                inside = HitsTorus(r, 1.0, 0.2);
                sure = inside == HitsTorus(r, 1.0, 0.17) && inside == HitsTorus(r, 1.0, 0.23);
            } else {
                const double d = MissDistance(r);
                inside = d < 1.0;
                sure = std::fabs(d - 1.0) > 0.03;
            }
            if (!sure) continue;
            ++checked;
            if ((out.at(x, y, 3) > 127) != inside) ++wrong;
        }
    EXPECT_GT(checked, w * h * 3 / 4);
    EXPECT_EQ(wrong, 0);
    if (torus) EXPECT_EQ(out.at(w / 2, h / 2, 3), 0);  // the hole
    else EXPECT_EQ(out.at(w / 2, h / 2, 3), 255);
}

// The model covers the centre (or, for a ring, leaves its hole there) and leaves the corners of a
// 128 x 128 render transparent.
inline void ExpectRendersA128Fixture(const char* key, bool centreCovered) {
    SCOPED_TRACE(key);
    auto e = MakeLoaded(key);
    const Image out = RenderRoot(*e, GradientFixture(), 128, 128);
    EXPECT_EQ(out.at(64, 64, 3), centreCovered ? 255 : 0);
    EXPECT_EQ(out.at(0, 0, 3), 0);
    EXPECT_EQ(out.at(127, 127, 3), 0);
}

}  // namespace curvedtest
