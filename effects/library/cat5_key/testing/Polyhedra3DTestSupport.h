#pragma once
// Tests of the faceted 3D shapes (5_75, 5_77, 5_78, 5_83, 5_84): the documented schema rows they
// share, and the checks every family runs with its own cases (the schema over the standard rows,
// the height form of "_Size" with the fixed supersampling as recorded plans, the two rotation
// matrices, the silhouettes against a CPU march of the shapes).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/library/cat5_key/testing/ET3DShapeModelTestSupport.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace polytest {

using namespace efftest;
using namespace shape3dtest;
using orvik::gpu::DrawRecorder;
using T = ETParamType;
using Rows3 = std::array<std::array<float, 3>, 3>;

inline std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        const size_t j = s.find(' ', i);
        out.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return out;
}

// ---- schemas ----------------------------------------------------------------------------------------

// The keys of the octahedron and the square pyramid, in their order.
inline const std::string kOctahedronOrder =
    "_InputTex _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Opacity _Triangle _Stretch1 _Scale1 "
    "_Offset _Repeat _Type _ColorB _ColorC _Rotation2 _Length _Strength _Mode _Mirror _Intensity _Position _Loop";
inline const ParamSpec kModeOff{"_Mode", T::Int, "0", "抗锯齿", Style::List, 0, 0, {{"关", "0"}, {"开", "1"}}};
inline const ParamSpec kMirror{"_Mirror", T::Double, "20", "镜面反光", Style::Slider, 1, 20};
inline const ParamSpec kIntensity{"_Intensity", T::Double, "0.1", "反光度", Style::Slider, 0, 1};
inline const ParamSpec kRadius{"_Radius", T::Double, "0.25", "半径", Style::Slider, 0.1, 1};
inline ParamSpec LoopSpec(const char* v) { return ParamSpec{"_Loop", T::Int, v, "循环", Style::Slider, 50, 200}; }
inline const std::vector<ParamSpec> kFaces = {{"_Stretch1", T::Vector4, "(1, 1, 1, 0)", "顶面拉伸"},
                                              {"_Stretch2", T::Vector4, "(1, 1, 1, 0)", "侧面拉伸"},
                                              {"_Offset", T::Vector4, "(0, 0, 0, 0)", "顶面偏移"},
                                              {"_Offset2", T::Vector4, "(0, 0, 0, 0)", "侧面偏移"}};
inline std::vector<ParamSpec> With(std::vector<ParamSpec> a, const std::vector<ParamSpec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline const ParamSpec kPyramidStyle{"_Style", T::Int, "1", "贴图样式", Style::List, 0, 0, {{"每一面", "0"}, {"侧面", "1"}}};

// A key's schema: its order (keys separated by spaces) over the standard rows with the differing
// rows, and the number of rows.
struct SchemaCase {
    const char* key;
    std::string (*description)();
    const char* text;
    int version;
    std::string order;
    std::vector<ParamSpec> differing;
    size_t rows;
};

inline void ExpectSchemas(const std::vector<SchemaCase>& cases) {
    for (const SchemaCase& c : cases) {
        SCOPED_TRACE(c.key);
        const auto rows = SpecsOf(Split(c.order), c.differing);
        ASSERT_EQ(rows.size(), c.rows);
        ExpectKeySpec({c.key, c.description, c.text, c.version, rows});
    }
}

// ---- "_Size" and supersampling -----------------------------------------------------------------------

inline const std::vector<std::string> kSupersampled = {"pass 0->126x93", "copy 126x93->out"};
inline const std::vector<std::string> kDirect = {"pass 0->out"};

// A key at a "_Mode", "_Scale", "_Height" and "_Stretch" drawing into 101 x 75: the "_Size" sent
// and the draw plan.
struct SizeCase {
    const char* key;
    int mode;
    double scale, height;
    orvik::Vector4 stretch, size;
    std::vector<std::string> plan;
};

inline void ExpectHeightSizeAndSupersampling(const std::vector<SizeCase>& cases) {
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Scale", c.scale);
        SetDouble(*e, "_Height", c.height);
        e->UpdateEffectParameterAsync(Param("_Stretch", T::Vector4, c.stretch));
        SetTexture(*e, "_InputTex", MakeTexture(Flat(4, 4, {90, 90, 90, 255})));
        auto out = MakeTarget(101, 75);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(DrawPlan(rec, out.get()), c.plan);
        const auto size = rec[0].Vector("_Size");
        EXPECT_FLOAT_EQ(size.x, c.size.x);
        EXPECT_FLOAT_EQ(size.y, c.size.y);
        EXPECT_FLOAT_EQ(size.z, c.size.z);
        EXPECT_FLOAT_EQ(size.w, c.size.w);
    }
}

// ---- rotations ---------------------------------------------------------------------------------------

inline void ExpectRows(const orvik::Matrix4x4& m, const Rows3& rows) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const float want = r < 3 && c < 3 ? rows[r][c] : (r == c ? 1.0f : 0.0f);
            EXPECT_NEAR(m(r, c), want, 1e-6) << "row " << r << " column " << c;
        }
}

inline const Rows3 kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// The key sends its "_Rotation" and "_Rotation2" as the two matrices of "_TransformMatrix" on
// every render.
inline void ExpectBothRotationsOnEveryRender(const char* key) {
    SCOPED_TRACE(key);
    auto e = MakeLoaded(key);
    SetInt(*e, "_Mode", 0);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(4, 4, {90, 90, 90, 255})));
    const int id = orvik::gpu::Shader::PropertyToID("_TransformMatrix");
    struct Step {
        orvik::Vector4 rotation, rotation2;
        Rows3 first, second;
    };
    const Step steps[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, kIdentity, kIdentity},
        {{90, 0, 0, 0}, {0, 90, 0, 0}, {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}},
    };
    for (const auto& s : steps) {
        e->UpdateEffectParameterAsync(Param("_Rotation", T::Vector4, s.rotation));
        e->UpdateEffectParameterAsync(Param("_Rotation2", T::Vector4, s.rotation2));
        auto out = MakeTarget(16, 16);
        RenderInto(*e, out);
        const auto material = e->GetMaterial();
        const auto mats = material->GetMatrixArray(id);
        ASSERT_EQ(mats.size(), 2u);
        ExpectRows(mats[0], s.first);
        ExpectRows(mats[1], s.second);
    }
}

// ---- the light of the second matrix ---------------------------------------------------------------

// Element 1 of "_TransformMatrix" for "_Rotation2" in degrees: Rz(z)·Rx(x)·Ry(y) of the angles in
// radians (column vectors), the inverse of the light's turn Ry(−y)·Rx(−x)·Rz(−z). Returns the
// direction v turned by the light's turn, the transpose of that element times v.
inline std::array<double, 3> TurnedByTheLight(orvik::Vector4 deg, std::array<double, 3> v) {
    using M = std::array<std::array<double, 3>, 3>;
    const double k = 3.14159265358979323846 / 180.0;
    const double x = deg.x * k, y = deg.y * k, z = deg.z * k;
    const M rx = {{{1, 0, 0}, {0, std::cos(x), -std::sin(x)}, {0, std::sin(x), std::cos(x)}}};
    const M ry = {{{std::cos(y), 0, std::sin(y)}, {0, 1, 0}, {-std::sin(y), 0, std::cos(y)}}};
    const M rz = {{{std::cos(z), -std::sin(z), 0}, {std::sin(z), std::cos(z), 0}, {0, 0, 1}}};
    auto mul = [](const M& a, const M& b) {
        M m{};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < 3; ++i) m[r][c] += a[r][i] * b[i][c];
        return m;
    };
    const M e = mul(mul(rz, rx), ry);
    std::array<double, 3> out{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c] += e[r][c] * v[r];
    return out;
}

// A flat face of the unturned model (world coordinates): a point inside it and its outward unit
// normal.
struct Facet {
    std::array<double, 3> point, normal;
};

// With a white opaque picture, "_Type" 2 (parallel light), light colour white of strength 1, no
// ambient light and no highlight ("_Intensity" 0), a face shows the grey 255 · max(n · l, 0): l is
// the view axis towards the camera, (0, 0, −1), turned by the light's turn of which element 1 of
// "_TransformMatrix" is the inverse, as element 0 is of the model's turn. Each
// face is probed at the pixel its point projects to (camera at (0, 0, −8) looking along +z, focal
// length 3 over a screen spanning −1..1, 96 x 96).
inline void ExpectLitByTheSecondMatrix(const char* key, const std::vector<Facet>& facets,
                                       const std::vector<orvik::Vector4>& lights) {
    const int n = 96;
    for (const orvik::Vector4& light : lights) {
        SCOPED_TRACE(std::string(key) + " light " + std::to_string(light.x) + "," + std::to_string(light.y) + "," +
                     std::to_string(light.z));
        auto e = MakeLoaded(key);
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Loop", 200);
        SetInt(*e, "_Type", 2);
        SetDouble(*e, "_Strength", 1);
        SetDouble(*e, "_Intensity", 0);
        e->UpdateEffectParameterAsync(Param("_ColorB", T::Color, orvik::Color(1, 1, 1, 1)));
        e->UpdateEffectParameterAsync(Param("_ColorC", T::Color, orvik::Color(0, 0, 0, 1)));
        e->UpdateEffectParameterAsync(Param("_Rotation2", T::Vector4, light));
        const Image out = RenderRoot(*e, Flat(8, 8, {255, 255, 255, 255}), n, n);
        const auto l = TurnedByTheLight(light, {0, 0, -1});
        for (const Facet& f : facets) {
            const double dz = f.point[2] + 8.0;
            const int px = static_cast<int>(std::floor((3.0 * f.point[0] / dz * 0.5 + 0.5) * n));
            const int py = static_cast<int>(std::floor((3.0 * f.point[1] / dz * 0.5 + 0.5) * n));
            const double lit = std::max(0.0, f.normal[0] * l[0] + f.normal[1] * l[1] + f.normal[2] * l[2]);
            SCOPED_TRACE("pixel " + std::to_string(px) + "," + std::to_string(py));
            EXPECT_EQ(out.at(px, py, 3), 255);
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(out.at(px, py, c), 255.0 * lit, 3.0) << "channel " << c;
        }
    }
}

// ---- CPU shapes ------------------------------------------------------------------------------------

inline constexpr double kPi = 3.14159265358979323846;

// The regular polygon of n sides with corners on the unit circle (one side's middle on +x), as the
// largest signed distance to its side lines: negative inside, zero on the outline.
inline double PolygonPlanes(double x, double z, int n) {
    double d = -1e9;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n;
        d = std::max(d, x * std::cos(a) + z * std::sin(a) - std::cos(kPi / n));
    }
    return d;
}

using Solid = std::function<double(double, double, double)>;

// The model point of the world point (x, y, z) for a "_Rotation" of deg degrees about x: the
// inverse of the turn Rx(deg) for the shapes that turn by their angles, Rx(deg) itself for the
// octahedron and the square pyramid, whose model matrix is the inverse of the turn by the negated
// angles.
inline std::array<double, 3> UnturnX(double deg, bool negated, double x, double y, double z) {
    const double a = (negated ? -deg : deg) * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    return {x, c * y + s * z, -s * y + c * z};
}

// The pyramid over the regular polygon of n sides (corners on the unit circle, one side's middle on
// +x, turned by `turn` radians) in the plane y = −1, apex (0, apexY, 0): the largest signed
// distance to its side planes and its base, negative inside. A lower bound of twice the distance.
inline double PyramidPlanes(double x, double y, double z, int n, double turn, double apexY) {
    const double ap = std::cos(kPi / n), t = (y + 1.0) / (apexY + 1.0);  // t: 0 at the base, 1 at the apex
    double d = -1e9;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n + turn;
        d = std::max(d, x * std::cos(a) + z * std::sin(a) - ap * (1.0 - t));
    }
    return std::max(d, -y - 1.0);
}

// The double pyramid over the star of n points (tips on the unit circle, one on +x; inner corners
// at radius rin halfway between) in the plane y = 0, apexes (0, ±1, 0): the union of the double
// pyramids over the n convex kites (centre, inner corner, tip, inner corner), each the largest of
// its plane distances. Negative inside; a lower bound of the distance outside.
inline double StarBipyramid(double x, double y, double z, int n, double rin) {
    double best = 1e9;
    for (int k = 0; k < n; ++k) {
        const double phi = 2 * kPi * k / n;
        const double ax = std::cos(phi), az = std::sin(phi);
        double d = -1e9;
        for (const double side : {-1.0, 1.0}) {
            const double bx = rin * std::cos(phi + side * kPi / n), bz = rin * std::sin(phi + side * kPi / n);
            // Outer edge tip-corner: the plane through it and the apex of this half.
            double nx = bz - az, nz = -(bx - ax);
            const double len = std::hypot(nx, nz);
            nx /= len, nz /= len;
            if (nx * ax + nz * az < 0) nx = -nx, nz = -nz;
            const double h = nx * ax + nz * az;
            d = std::max(d, (nx * x + nz * z + h * std::abs(y) - h) / std::sqrt(1 + h * h));
            // Inner edge centre-corner: the vertical plane through it, the tip on its inner side.
            double mx = bz, mz = -bx;
            const double ml = std::hypot(mx, mz);
            mx /= ml, mz /= ml;
            if (mx * ax + mz * az > 0) mx = -mx, mz = -mz;
            d = std::max(d, mx * x + mz * z);
        }
        best = std::min(best, d);
    }
    return best;
}

inline bool CpuHit(const Solid& solid, int x, int y, int w, int h) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const double qx = (2 * (x + 0.5) / w - 1) * w / h, qy = 2 * (y + 0.5) / h - 1;
    const double len = std::sqrt(qx * qx + qy * qy + 9.0);
    const double dx = qx / len, dy = qy / len, dz = 3.0 / len;
    double t = 0;
    for (int i = 0; i < 4000 && t < 20; ++i) {
        const double d = solid(dx * t, dy * t, -8 + dz * t);
        if (d < 1e-6) return true;
        t += std::max(d * 0.5, 1e-4);
    }
    return false;
}

// A key with "_Number" sides turned by a rotation: the solid it shows (inside when < 0, world
// coordinates, a lower bound of the distance outside) and pixel probes (x, y, covered).
struct SilhouetteCase {
    const char* key;
    int number;
    orvik::Vector4 rotation;
    Solid solid;  // inside when < 0, world coordinates, a lower bound of the distance outside
    std::vector<std::array<int, 3>> probes;  // pixel x, y and whether the shape covers it (CPU and render)
};

// The render's alpha (128 x 128, "_Mode" 0, "_Loop" 200, "_Type" 0) matches the CPU march away
// from the outline, and both at the probes (which may lie near it, in a thin tip).
inline void ExpectSilhouettesMatchTheShapes(const std::vector<SilhouetteCase>& cases) {
    for (const SilhouetteCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " sides " + std::to_string(c.number));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Loop", 200);
        SetInt(*e, "_Type", 0);
        if (std::string(c.key) != "5_75_0" && std::string(c.key) != "5_77_0") SetInt(*e, "_Number", c.number);
        e->UpdateEffectParameterAsync(Param("_Rotation", T::Vector4, c.rotation));
        const Image out = RenderRoot(*e, Flat(8, 8, {200, 40, 40, 255}), 128, 128);
        std::vector<char> ref(128 * 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) ref[y * 128 + x] = CpuHit(c.solid, x, y, 128, 128);
        auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < 128 && y < 128 && ref[y * 128 + x]; };
        int inside = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) edge |= at(x + dx, y + dy) != at(x, y);
                if (edge) continue;
                inside += at(x, y);
                ASSERT_EQ(out.at(x, y, 3), at(x, y) ? 255 : 0) << x << "," << y;
            }
        EXPECT_GT(inside, 300);
        for (const auto& p : c.probes) {
            EXPECT_EQ(at(p[0], p[1]), p[2] != 0) << p[0] << "," << p[1];
            EXPECT_EQ(out.at(p[0], p[1], 3), p[2] != 0 ? 255 : 0) << p[0] << "," << p[1];
        }
    }
}

}  // namespace polytest
