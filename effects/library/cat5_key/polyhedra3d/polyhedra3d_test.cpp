// Faceted 3D shapes: schemas over the standard rows, the height form of "_Size" with the fixed
// supersampling as recorded plans, the two rotation matrices against the products of the axis
// rotations worked by hand, and silhouettes against a CPU march of the shapes written from their
// plane-intersection definitions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/library/cat5_key/testing/ET3DShapeModelTestSupport.h"
#include "effects/library/cat5_key/polyhedra3d/ETPolyhedra3DEffects.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace {

using namespace efftest;
using namespace shape3dtest;
using orvik::gpu::DrawRecorder;
using T = ETParamType;
using Rows3 = std::array<std::array<float, 3>, 3>;

// Cuts at every single space: "a b" gives {"a", "b"}, an empty string gives an empty list, and two
// spaces in a row would give an empty name between them. A space at the very end adds nothing,
// because the loop stops once i reaches the length.
std::vector<std::string> Split(const std::string& s) {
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

TEST(Polyhedra3D, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    // Shared by 5_75_0 and 5_77_0, the two shapes whose row list has neither "_Number" nor
    // "_Style".
    const std::string octo =
        "_InputTex _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Opacity _Triangle _Stretch1 _Scale1 "
        "_Offset _Repeat _Type _ColorB _ColorC _Rotation2 _Length _Strength _Mode _Mirror _Intensity _Position _Loop";
    // The List rows here leave the range at 0, 0 and carry label/value pairs instead; the Slider
    // rows carry a range and no pairs.
    const ParamSpec modeOff{"_Mode", T::Int, "0", "抗锯齿", Style::List, 0, 0, {{"关", "0"}, {"开", "1"}}};
    const ParamSpec mirror{"_Mirror", T::Double, "20", "镜面反光", Style::Slider, 1, 20};
    const ParamSpec intensity{"_Intensity", T::Double, "0.1", "反光度", Style::Slider, 0, 1};
    const ParamSpec radius{"_Radius", T::Double, "0.25", "半径", Style::Slider, 0.1, 1};
    // The range 50 to 200 is common to the shapes that use this row and only the default differs:
    // "80" for 5_75_1 and 5_77_1, "50" for 5_78_0, "70" for the two star shapes.
    auto loop = [](const char* v) { return ParamSpec{"_Loop", T::Int, v, "循环", Style::Slider, 50, 200}; };
    // The rows that split stretch and offset into a top face and a side part, used by 5_77_1,
    // 5_78_0 and 5_84_0.
    const std::vector<ParamSpec> faces = {{"_Stretch1", T::Vector4, "(1, 1, 1, 0)", "顶面拉伸"},
                                          {"_Stretch2", T::Vector4, "(1, 1, 1, 0)", "侧面拉伸"},
                                          {"_Offset", T::Vector4, "(0, 0, 0, 0)", "顶面偏移"},
                                          {"_Offset2", T::Vector4, "(0, 0, 0, 0)", "侧面偏移"}};
    // The first list is taken by value, so appending to it leaves `faces` unchanged for the next
    // case that uses it.
    auto with = [](std::vector<ParamSpec> a, const std::vector<ParamSpec>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Used by the prism 5_78_0 as well as the pyramid. The star prism has its own "_Style" row,
    // because its label for value 0 is different.
    const ParamSpec pyramidStyle{"_Style", T::Int, "1", "贴图样式", Style::List, 0, 0, {{"每一面", "0"}, {"侧面", "1"}}};
    struct Case {
        const char* key;
        std::string (*description)();
        const char* text;
        int version;
        // The expected row names in schema order; the position of a name matters, as "_Mode" and
        // "_Loop" show by coming last in different shapes.
        std::string order;
        std::vector<ParamSpec> differing;
        // The number of names in `order`, written out by hand so that a name dropped from or
        // doubled in the string is noticed here.
        size_t rows;
    };
    const Case cases[] = {
        {"5_75_0", &ET::ETEffect_5_75_0_3DOctahedron::GetEffectDescription, "<5_75_0>[3D 八面体]", 20240711, octo,
         {{"_Type", T::Int, "2", "类型", Style::List, 0, 0,
           {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}, {"深度", "3"}, {"法线", "4"}, {"贴图UV", "5"}}},
          {"_Rotation2", T::Vector4, "(15, 0, 0, 0)", "光源角度"},
          {"_Length", T::Double, "5", "光源距离", Style::Slider, 0.1, 10},
          {"_Strength", T::Double, "1", "光源强度", Style::Slider, 0, 5},
          modeOff, mirror, intensity},
         25},
        {"5_75_1", &ET::ETEffect_5_75_1_3DNPolygonHedron::GetEffectDescription, "<5_75_1>[3D 多面体]", 20240730,
         "_InputTex _Number _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Style _Opacity _Triangle "
         "_Stretch1 _Scale1 _Offset _Repeat _Type _ColorB _ColorC _Rotation2 _Length _Strength _Mode _Mirror "
         "_Intensity _Position _Loop",
         {{"_Style", T::Int, "1", "模式", Style::List, 0, 0, {{"模式1", "0"}, {"模式2", "1"}}}, loop("80")},
         27},
        {"5_77_0", &ET::ETEffect_5_77_0_3DPyramid::GetEffectDescription, "<5_77_0>[3D 四棱锥]", 20240723, octo,
         {modeOff, mirror, intensity}, 25},
        {"5_77_1", &ET::ETEffect_5_77_1_3DNPolygonPyramid::GetEffectDescription, "<5_77_1>[3D 多棱锥]", 20240731,
         "_InputTex _Number _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Style _Opacity _Triangle "
         "_Scale1 _Stretch1 _Stretch2 _Offset _Offset2 _Repeat _Type _ColorB _ColorC _Rotation2 _Length _Strength "
         "_Mirror _Intensity _Position _Loop _Mode",
         with(faces, {pyramidStyle, loop("80")}), 29},
        {"5_78_0", &ET::ETEffect_5_78_0_3DNPolygonPrism::GetEffectDescription, "<5_78_0>[3D 多棱柱]", 20240730,
         "_InputTex _Number _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Style _Opacity _Scale1 "
         "_Stretch1 _Stretch2 _Offset _Offset2 _Repeat _Type _ColorB _ColorC _Rotation2 _Length _Strength _Mode "
         "_Mirror _Intensity _Position _Loop",
         with(faces, {pyramidStyle, loop("50")}), 28},
        {"5_83_0", &ET::ETEffect_5_83_0_3DStarPolyhedron::GetEffectDescription, "<5_83_0>[3D 星形多面体]", 20240805,
         "_InputTex _Number _Radius _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Opacity _Stretch1 "
         "_Scale1 _Offset _Repeat _Type _ColorB _ColorC _Rotation2 _Length _Strength _Mirror _Intensity _Position "
         "_Mode _Loop",
         {radius, loop("70")}, 26},
        {"5_84_0", &ET::ETEffect_5_84_0_3DStarPrism::GetEffectDescription, "<5_84_0>[3D 星形棱柱]", 20240801,
         "_InputTex _Number _Radius _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Opacity _Stretch1 "
         "_Stretch2 _Scale1 _Offset _Offset2 _Repeat _Style _Type _ColorB _ColorC _Rotation2 _Length _Strength _Mode "
         "_Mirror _Intensity _Position _Loop",
         with(faces, {radius, {"_Style", T::Int, "1", "贴图样式", Style::List, 0, 0, {{"单面", "0"}, {"侧面", "1"}}},
                      mirror, intensity, loop("70")}),
         29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto rows = SpecsOf(Split(c.order), c.differing);
        // Checked before the schema comparison, so a slip in the table above ends the test with a
        // plain count mismatch.
        ASSERT_EQ(rows.size(), c.rows);
        ExpectKeySpec({c.key, c.description, c.text, c.version, rows});
    }
}

TEST(Polyhedra3D, SendsTheHeightSizeAndSupersamplesWhenModeIsOn) {
    // Each expected size follows from x = scale · stretch.x, y = scale · height, z = scale ·
    // stretch.y, and w = the smallest of the three. For 5_75_0 that is 1.5 · 2 = 3, 1.5 · 0.5 =
    // 0.75 and 1.5 · 1 = 1.5, so w = 0.75. The third stretch component has no part in it, which
    // the values 7, 0.2 and 9 bring out.
    struct Case {
        const char* key;
        int mode;
        double scale, height;
        orvik::Vector4 stretch, size;
        std::vector<std::string> plan;
    };
    // 101 · 1.25 = 126.25 and 75 · 1.25 = 93.75, so the scaled target is 126x93: the fraction is
    // cut off, where rounding would give 94 rows.
    const std::vector<std::string> ss = {"pass 0->126x93", "copy 126x93->out"}, direct = {"pass 0->out"};
    // Mode 3 is not among the values listed for "_Mode" but must supersample like 1; only the
    // cases with 0 draw straight to the output.
    const Case cases[] = {
        {"5_78_0", 0, 2, 3, {1, 0.5f, 7, 0}, {2, 6, 1, 1}, direct},
        {"5_75_0", 1, 1.5, 0.5, {2, 1, 1, 0}, {3, 0.75f, 1.5f, 0.75f}, ss},
        {"5_75_1", 3, 1, 2, {1, 1, 0.2f, 0}, {1, 2, 1, 1}, ss},
        {"5_77_0", 0, 1, 1, {1, 1, 1, 0}, {1, 1, 1, 1}, direct},
        {"5_77_1", 1, 0.5, 4, {4, 3, 1, 0}, {2, 2, 1.5f, 1.5f}, ss},
        {"5_83_0", 1, 2, 0.25, {1, 1, 1, 0}, {2, 0.5f, 2, 0.5f}, ss},
        {"5_84_0", 0, 1, 1, {0.5f, 2, 9, 0}, {0.5f, 1, 2, 0.5f}, direct},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Scale", c.scale);
        SetDouble(*e, "_Height", c.height);
        e->UpdateEffectParameterAsync(Param("_Stretch", T::Vector4, c.stretch));
        SetTexture(*e, "_InputTex", MakeTexture(Flat(4, 4, {90, 90, 90, 255})));
        // Odd sides make the 1.25 factor give fractions in both directions, so the plan also pins
        // how they are turned into whole pixels.
        auto out = MakeTarget(101, 75);
        DrawRecorder rec;
        RenderInto(*e, out);
        // Must stop the test on a mismatch, since the next line reads the first recorded draw. In
        // both plans that draw is pass 0 of the shape, not the copy.
        ASSERT_EQ(DrawPlan(rec, out.get()), c.plan);
        const auto size = rec[0].Vector("_Size");
        EXPECT_FLOAT_EQ(size.x, c.size.x);
        EXPECT_FLOAT_EQ(size.y, c.size.y);
        EXPECT_FLOAT_EQ(size.z, c.size.z);
        EXPECT_FLOAT_EQ(size.w, c.size.w);
    }
}

// Compares the upper left 3x3 part with `rows` and expects the fourth row and column to be those
// of the identity. The small tolerance is needed because the single precision cosine of 90° is not
// exactly zero.
void ExpectRows(const orvik::Matrix4x4& m, const Rows3& rows) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const float want = r < 3 && c < 3 ? rows[r][c] : (r == c ? 1.0f : 0.0f);
            EXPECT_NEAR(m(r, c), want, 1e-6) << "row " << r << " column " << c;
        }
}

const Rows3 kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Element 0 is Rz(z)·Rx(x)·Ry(y) of the angles in radians; the products below are worked by hand
// from the axis rotations at 90° (and 180° for z).
TEST(Polyhedra3D, RotationMatricesAreTheTransposedEulerRotations) {
    struct Case {
        orvik::Vector4 angles;
        Rows3 rows;
    };
    // The cases with one angle fix the sign of each axis, those with two fix the order of the
    // product. For (90, 90, 0), Rx·Ry has the first row (0, 0, 1), while Ry·Rx would have (0, 1,
    // 0). The last case adds a negative angle and a w of 7, which must not change the result.
    const Case cases[] = {
        {{0, 0, 0, 0}, kIdentity},
        {{90, 0, 0, 0}, {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}},
        {{0, 90, 0, 0}, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}},
        {{0, 0, 90, 0}, {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}},
        {{90, 90, 0, 0}, {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}},
        {{0, 90, 180, 0}, {{{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}}},
        {{-90, 0, 0, 7}, {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.angles.x) + "," + std::to_string(c.angles.y) + "," + std::to_string(c.angles.z));
        ExpectRows(ET::Polyhedra3D::RotationMatrix(c.angles), c.rows);
    }
    // A general angle: Rx alone keeps the form (1,0,0),(0,cos,−sin),(0,sin,cos).
    const float a = 30.0f * 0.017453292f;
    // Right angles only give sines and cosines of 0 and ±1; 30° gives 0.5 and about 0.866, so a
    // wrong scale from degrees to radians or a mixed-up sine and cosine shows here.
    ExpectRows(ET::Polyhedra3D::RotationMatrix({30, 0, 0, 0}),
               {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}});
}

TEST(Polyhedra3D, OctahedronAndPyramidSendBothRotationsOnEveryRender) {
    for (const char* key : {"5_75_0", "5_77_0"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetInt(*e, "_Mode", 0);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(4, 4, {90, 90, 90, 255})));
        const int id = orvik::gpu::Shader::PropertyToID("_TransformMatrix");
        struct Step {
            orvik::Vector4 rotation, rotation2;
            Rows3 first, second;
        };
        // Both steps run on the same effect. The first expects identities, which the matrix list
        // also holds from the start, so it is the second that proves the matrices are written
        // again on a later render. Its two rotations turn about different axes, so swapped
        // elements would fail.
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
            // Guards the two element reads that follow.
            ASSERT_EQ(mats.size(), 2u);
            ExpectRows(mats[0], s.first);
            ExpectRows(mats[1], s.second);
        }
    }
}

// ---- CPU shapes ------------------------------------------------------------------------------------

constexpr double kPi = 3.14159265358979323846;

// The regular polygon of n sides with corners on the unit circle (one side's middle on +x), as the
// largest signed distance to its side lines: negative inside, zero on the outline.
double PolygonPlanes(double x, double z, int n) {
    // Starts below any value a side can give, so the first side always replaces it.
    double d = -1e9;
    for (int k = 0; k < n; ++k) {
        // Side k faces the direction 2πk/n and lies cos(π/n) from the centre. For n = 4 that is
        // about 0.707, so the centre gives −0.707 and the point (1, 0) gives 1 − 0.707 = 0.293,
        // which is outside.
        const double a = 2 * kPi * k / n;
        d = std::max(d, x * std::cos(a) + z * std::sin(a) - std::cos(kPi / n));
    }
    return d;
}

using Solid = std::function<double(double, double, double)>;

// Marches one ray through the pixel centre from a camera at z = −8 looking along +z, and tells
// whether it enters the solid. Pixels off the image count as misses.
bool CpuHit(const Solid& solid, int x, int y, int w, int h) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    // Maps the pixel centre to −1…1, with x widened by the aspect ratio. In a 128x128 image pixel
    // 64 gives 2 · 64.5 / 128 − 1 ≈ 0.008, just beside the axis.
    const double qx = (2 * (x + 0.5) / w - 1) * w / h, qy = 2 * (y + 0.5) / h - 1;
    const double len = std::sqrt(qx * qx + qy * qy + 9.0);
    const double dx = qx / len, dy = qy / len, dz = 3.0 / len;
    double t = 0;
    // A ray ends as a miss after 4000 steps or at a distance of 20, well behind solids of about
    // unit size around the origin, which lie about 8 away.
    for (int i = 0; i < 4000 && t < 20; ++i) {
        const double d = solid(dx * t, dy * t, -8 + dz * t);
        if (d < 1e-6) return true;
        // Going half the given distance cannot jump over the solid as long as `solid` returns a
        // lower bound. The smallest step of 1e-4 keeps the ray from creeping ever more slowly
        // towards the surface; if it lands inside, the negative value counts as a hit on the next
        // turn.
        t += std::max(d * 0.5, 1e-4);
    }
    return false;
}

TEST(Polyhedra3D, SilhouettesMatchTheShapes) {
    struct Case {
        const char* key;
        // Sent as "_Number" for the prisms only; for the octahedron it just appears in the trace.
        int number;
        orvik::Vector4 rotation;
        Solid solid;  // inside when < 0, world coordinates, a lower bound of the distance outside
        std::vector<std::array<int, 3>> probes;  // pixel x, y and whether the shape covers it
    };
    const double s45 = std::sqrt(0.5);
    const Case cases[] = {
        // The prism turned by 90° about x: its axis looks at the camera, the model point is (x, z, −y).
        {"5_78_0", 6, {90, 0, 0, 0},
         [](double x, double y, double z) {
             // Model y is world z here, so the end caps are the planes z = ±1 and the polygon is
             // seen face on. The largest of the two values is the intersection of the side planes
             // and the caps.
             return std::max(PolygonPlanes(x, -y, 6), std::abs(z) - 1.0) * 0.5;
         },
         {{64, 64, 1}}},
        {"5_78_0", 4, {90, 0, 0, 0},
         [](double x, double y, double z) {
             return std::max(PolygonPlanes(x, -y, 4), std::abs(z) - 1.0) * 0.5;
         },
         {{64, 64, 1}}},
        // The octahedron turned by 45° about z: model point (c·x + s·y, −s·x + c·y, z).
        {"5_75_0", 4, {0, 0, 45, 0},
         [s45](double x, double y, double z) {
             const double mx = s45 * (x + y), my = s45 * (y - x);
             // The sum grows by up to √3 per unit of distance, so it overstates how far away the
             // surface is; the factor 0.5, below 1/√3 ≈ 0.577, turns it into the lower bound the
             // march needs. At z = 0 the turned section is an upright square with half side 0.707.
             return (std::abs(mx) + std::abs(my) + std::abs(z) - 1.0) * 0.5;
         },
         {{64, 64, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " sides " + std::to_string(c.number));
        auto e = MakeLoaded(c.key);
        // With the mode off the shape is drawn straight into the output, so the alpha compared
        // below has not been through a resizing copy.
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Loop", 200);
        SetInt(*e, "_Type", 0);
        if (std::string(c.key) != "5_75_0") SetInt(*e, "_Number", c.number);
        e->UpdateEffectParameterAsync(Param("_Rotation", T::Vector4, c.rotation));
        const Image out = RenderRoot(*e, Flat(8, 8, {200, 40, 40, 255}), 128, 128);
        // The reference is marched once per pixel and stored, since the edge check below reads the
        // neighbours of each pixel again and again.
        std::vector<char> ref(128 * 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) ref[y * 128 + x] = CpuHit(c.solid, x, y, 128, 128);
        auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < 128 && y < 128 && ref[y * 128 + x]; };
        int inside = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // A pixel whose 3x3 neighbourhood is not uniform in the reference lies on the
                // outline, where rounding may tip the render and the reference to different sides;
                // it is left out of the comparison.
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) edge |= at(x + dx, y + dy) != at(x, y);
                if (edge) continue;
                inside += at(x, y);
                ASSERT_EQ(out.at(x, y, 3), at(x, y) ? 255 : 0) << x << "," << y;
            }
        // Without this an empty reference and an empty render would agree everywhere and the test
        // would pass having shown nothing.
        EXPECT_GT(inside, 300);
        // The probes check the reference itself and not the render, so a solid written wrongly is
        // noticed on its own.
        for (const auto& p : c.probes) EXPECT_EQ(at(p[0], p[1]), p[2] != 0);
    }
}

// The star prism turned by 90° about x looks at the camera along its axis; as the star is
// star-shaped about its centre, a camera ray meets the prism exactly when it crosses the front
// face (world z = −1) inside the star of 2n corners (tips on the unit circle, inner corners at
// radius 0.3 + 0.65 · (radius − 0.1) / 0.9), model point (x, −y).
bool InsideStar(double px, double py, int n, double rin) {
    // Even-odd rule: the flag flips for each outline edge that crosses the horizontal line through
    // the point to its right, and an odd number of crossings means inside.
    bool inside = false;
    const int m = 2 * n;
    // j trails i by one corner and starts at the last, which closes the outline. Even corners are
    // tips and odd ones inner corners; with 2n corners the alternation also holds across the join.
    for (int i = 0, j = m - 1; i < m; j = i++) {
        const double ri = i % 2 ? rin : 1.0, rj = j % 2 ? rin : 1.0;
        const double xi = ri * std::cos(kPi * i / n), yi = ri * std::sin(kPi * i / n);
        const double xj = rj * std::cos(kPi * j / n), yj = rj * std::sin(kPi * j / n);
        // The first condition is true only when the edge's ends lie on different sides of the
        // line, so yj − yi is never zero in the division after it. Its strict comparison on both
        // ends also keeps a corner at exactly that height from being counted twice.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

TEST(Polyhedra3D, StarPrismShowsItsStarFromTheFront) {
    struct Case {
        int number;
        double radius;
    };
    // The inner radius is 0.3 + 0.65 · 0.15 / 0.9 ≈ 0.408 for the first case, a sharp star, and
    // 0.95 for the second, the top of the "_Radius" range, where the star is nearly round.
    for (const Case c : {Case{5, 0.25}, Case{8, 1.0}}) {
        SCOPED_TRACE("points " + std::to_string(c.number) + " radius " + std::to_string(c.radius));
        auto e = MakeLoaded("5_84_0");
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Loop", 200);
        SetInt(*e, "_Type", 0);
        SetInt(*e, "_Number", c.number);
        SetDouble(*e, "_Radius", c.radius);
        e->UpdateEffectParameterAsync(Param("_Rotation", T::Vector4, orvik::Vector4{90, 0, 0, 0}));
        const Image out = RenderRoot(*e, Flat(8, 8, {200, 40, 40, 255}), 128, 128);
        const double rin = 0.3 + 0.65 * (c.radius - 0.1) / 0.9;
        auto at = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= 128 || y >= 128) return false;
            const double qx = 2 * (x + 0.5) / 128 - 1, qy = 2 * (y + 0.5) / 128 - 1;
            // The ray starts at z = −8 and gains 3 per unit of t, so it reaches z = −1 at t = 7/3.
            // A tip at radius 1 is then seen at 3/7 ≈ 0.43, about 27 pixels from the centre of the
            // image.
            const double t = 7.0 / 3.0;  // the front face along the unnormalised ray (qx, qy, 3)
            return InsideStar(qx * t, -qy * t, c.number, rin);
        };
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
        // Keeps the comparison from passing on an empty star; the limit is lower than for the
        // solids above because the five-pointed star covers less of the image.
        EXPECT_GT(inside, 200);
    }
}

}  // namespace
