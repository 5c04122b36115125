// Polygon repeat 5_27_0 and 5_27_1: schemas, the setters' conversions and checks, the corner,
// side and ring arrays against a CPU reference of the formulas (double precision, written from
// the formulas, not from the effect), the empty start, the tables' capacities, rings that cannot
// be drawn, and the rings' pixels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_27_PolyRepeat/ETPolyRepeatEffects.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/ErrorLogCapture.h"

namespace poly_repeat_test {
namespace {

using namespace efftest;
using F = ET::ETShaderFactory;

// Double-precision pi for the reference, so that its own rounding stays far below the tolerances
// used against the effect's floats.
const double kPi = 3.14159265358979323846;

using cat5test::SetColor;
using cat5test::SetSpeeds;
using cat5test::SetVector;

TEST(PolyRepeat, BothKeysHaveTheSchemaDescriptionAndDate) {
    const std::vector<ParamSpec> rows = {
        {"_InputTex", ET::ETParamType::RetainInput, "null", "输入素材"},
        {"_Color", ET::ETParamType::Color, "RGBA(0, 0, 1, 1)", "颜色"},
        {"_Amount", ET::ETParamType::Int, "3", "边数", Style::Slider, 3, 20},
        DoubleSlider("_Thickness", "0.1", "粗细", 0, 1),
        DoubleSlider("_Offset", "0.5", "切角", 0, 1),
        DoubleSlider("_Radius", "0.3", "圆角", 0, 0.8),
        DoubleSlider("_Feather", "0.1", "羽化", 0, 1),
        {"_Repeat", ET::ETParamType::Int, "5", "密度", Style::Slider, 0, 10},
        DoubleSlider("_Opacity", "0", "混合程度", 0, 1),
        {"_Center", ET::ETParamType::Vector4, "(0, 0, 0, 0)", "中心点"},
        DoubleSlider("_Angle", "0", "角度", -3600, 3600),
        {"_Offset_A", ET::ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        DoubleSlider("_Angle1", "0", "旋转", -3600, 3600),
        DoubleSlider("_XMax", "1", "寿命", 0, 2),
        DoubleSlider("_Space", "2", "扩展", 0, 10),
        DoubleSlider("_Opacity1", "0.2", "淡出", 0, 1),
        DoubleSlider("_Opacity2", "0", "淡入", 0, 1),
        DoubleSlider("_Stretch1", "1", "开始宽度", 1, 100),
        DoubleSlider("_Stretch2", "1", "结束宽度", 1, 100),
        DoubleSlider("_Speed", "1", "速度", 0, 10),
        DoubleSlider("_Phase", "0", "初始值", 0, 10),
        DoubleSlider("_Intensity1", "0", "发光时长", 0, 1),
        {"_Size", ET::ETParamType::Int, "1", "发光数量", Style::Slider, 0, 10},
        DoubleSlider("_Spread", "0", "发光间隔", 0, 5),
        {"_ModeA", ET::ETParamType::Int, "0", "启用发光间隔"},
        DoubleSlider("_Frequency", "1", "光效间隔", 0, 10),
        DoubleSlider("_Brightness", "0.5", "光效亮度", -1, 1),
        DoubleSlider("_Offset_G", "0", "光效初始值", 0, 10),
        DoubleSlider("_WaveSpeed", "1", "光效速度", 0, 10),
        DoubleSlider("_Intensity2", "49.5", "梯度", 1, 100),
    };
    // Both keys are held to the same rows; only the description and the version date differ, so a
    // parameter added to one schema alone fails here.
    ExpectKeySpec({"5_27_0", &ET::ETEffect_5_27_0_PolyRepeat::GetEffectDescription, "<5_27_0>[多边形重复]", 20231125, rows});
    ExpectKeySpec({"5_27_1", &ET::ETEffect_5_27_1_PolyRepeat::GetEffectDescription, "<5_27_1>[多边形重复]", 20240409, rows});
}

// What the setters store, and the checks that fail them (the property keeping its value).
TEST(PolyRepeat, SettersConvertAndCheckTheirValues) {
    // One call of the integer setter. When `stored` is empty the call must throw and `message` is
    // the expected end of the exception text; otherwise `message` is unused.
    struct IntCase {
        const char* key;
        std::int32_t value;
        std::optional<std::int32_t> stored;  // nullopt: the setter fails
        const char* message;
    };
    // Each limit is tried at the last accepted value and one above it (100 and 101, 10 and 11).
    // "_XMax" is a Double in the schema, but its check sits in the integer setter, so it is
    // exercised through that one.
    const IntCase ints[] = {
        {"_Amount", 1, 3, ""}, {"_Amount", 2, 3, ""}, {"_Amount", -4, 3, ""}, {"_Amount", 7, 7, ""},
        {"_Repeat", 100, 100, ""},
        {"_Repeat", 101, std::nullopt, "[外部设置参数错误] _Repeat 不能大于100，现在它的值是：101"},
        {"_XMax", 3, std::nullopt, "[外部设置参数错误] _XMax 不能大于2，现在它的值是：3"},
        {"_Size", 10, 10, ""},
        {"_Size", 11, std::nullopt, "[外部设置参数错误] _Size 不能大于10，现在它的值是：11"},
    };
    // The same layout for the double setter, where `stored` is the value after conversion, not the
    // value passed in.
    struct DoubleCase {
        const char* key;
        double value;
        std::optional<double> stored;
        const char* message;
    };
    // MapValue10TimesLinear(v) = exp(ln 0.1 + (v - 1) (ln 10 - ln 0.1) / 99): 1 -> 0.1, 100 -> 10.
    const DoubleCase doubles[] = {
        {"_Radius", 0.81, std::nullopt, "[外部设置参数错误] _Radius 不能大于0.8，现在它的值是：0.81"},
        {"_Radius", 0.801, 0.801, ""},
        {"_Radius", 0.5, 0.5, ""},
        {"_Stretch1", 1, 0.1, ""},
        {"_Stretch2", 100, 10, ""},
        {"_Stretch1", 50.5, 1.0, ""},
        {"_Thickness", 0.7, 0.7, ""},
    };
    for (const char* key : {"5_27_0", "5_27_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        for (const auto& c : ints) {
            SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
            const auto id = ET::ETShaderFactory::GetShaderPropertyID(c.key);
            // A known value goes in first so that a rejected call can be shown to leave it alone.
            // For "_Amount" this stores 3 instead of 1, which does no harm because every "_Amount"
            // row takes the success branch and never reaches the comparison with 1.
            e->SetupIntegerValue(c.key, id, 1);
            if (c.stored) {
                e->SetupIntegerValue(c.key, id, c.value);
                EXPECT_EQ(e->GetMatInteger(id), *c.stored);
                continue;
            }
            // The setter has to throw ETAssertError. If it returns normally, ADD_FAILURE records
            // that and the check of the kept value below still runs.
            try {
                e->SetupIntegerValue(c.key, id, c.value);
                ADD_FAILURE() << "expected the check to fail";
            } catch (const ET::ETAssertError& ex) {
                const std::string text = ex.what();
                EXPECT_GE(text.size(), std::string(c.message).size());
                // Just the tail of the text is compared, which leaves room for whatever the
                // assertion puts in front of the message.
                EXPECT_EQ(text.substr(text.size() - std::string(c.message).size()), c.message);
            }
            EXPECT_EQ(e->GetMatInteger(id), 1);
        }
        for (const auto& c : doubles) {
            SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
            const auto id = ET::ETShaderFactory::GetShaderPropertyID(c.key);
            e->SetupDoubleValue(c.key, id, 0.25);
            // The stored value is read back instead of assumed to be 0.25, because the setter may
            // convert it, as it does for the two stretch keys.
            const float before = e->GetMatFloat(id);
            if (c.stored) {
                e->SetupDoubleValue(c.key, id, c.value);
                EXPECT_NEAR(e->GetMatFloat(id), *c.stored, 1e-6);
                continue;
            }
            try {
                e->SetupDoubleValue(c.key, id, c.value);
                ADD_FAILURE() << "expected the check to fail";
            } catch (const ET::ETAssertError& ex) {
                const std::string text = ex.what();
                EXPECT_GE(text.size(), std::string(c.message).size());
                EXPECT_EQ(text.substr(text.size() - std::string(c.message).size()), c.message);
            }
            // Exact equality is right here: a rejected call must not write at all, so the very
            // same float has to come back.
            EXPECT_EQ(e->GetMatFloat(id), before);
        }
    }
}

// ---- the CPU reference -----------------------------------------------------------------------

struct Settings {
    // These defaults make the formulas take their different branches: an "_Angle" with a fraction
    // separates the two keys' rotation, non-zero fades touch the first and last rings, and unequal
    // stretches make the width depend on the distance travelled.
    int amount = 3;
    double thickness = 0.3, offset = 0.6, radius = 0.4, feather = 0.2;
    int repeat = 5;
    double angle = 37.6, angle1 = 30, xMax = 1.5, space = 3, opacity1 = 0.25, opacity2 = 0.1;
    double stretch1 = 20, stretch2 = 60, phase = 1;
    double intensity1 = 0.3;
    int size = 2;
    double spread = 0;
    int modeA = 0;
    double frequency = 1, brightness = 0.5, offsetG = 0, intensity2 = 49.5;
    orvik::Vector4 offsetA{0.1f, -0.05f, 0, 0};
    orvik::Color color{0.2f, 0.5f, 0.9f, 0.8f};
    int fps = 30;
    std::int64_t frame = 20;
    double speed = 1.275, waveSpeed = 3;
};

// Values go through the effect's own setters, so the stretches are stored converted. Compute()
// takes the raw Settings and must apply Geometric() itself. "_Opacity" and "_Center" are not set
// and keep their defaults.
void Apply(ET::ETEffect& e, const Settings& s) {
    SetInt(e, "_Amount", s.amount);
    SetDouble(e, "_Thickness", s.thickness);
    SetDouble(e, "_Offset", s.offset);
    SetDouble(e, "_Radius", s.radius);
    SetDouble(e, "_Feather", s.feather);
    SetInt(e, "_Repeat", s.repeat);
    SetDouble(e, "_Angle", s.angle);
    SetDouble(e, "_Angle1", s.angle1);
    SetDouble(e, "_XMax", s.xMax);
    SetDouble(e, "_Space", s.space);
    SetDouble(e, "_Opacity1", s.opacity1);
    SetDouble(e, "_Opacity2", s.opacity2);
    SetDouble(e, "_Stretch1", s.stretch1);
    SetDouble(e, "_Stretch2", s.stretch2);
    SetDouble(e, "_Phase", s.phase);
    SetDouble(e, "_Intensity1", s.intensity1);
    SetInt(e, "_Size", s.size);
    SetDouble(e, "_Spread", s.spread);
    SetInt(e, "_ModeA", s.modeA);
    SetDouble(e, "_Frequency", s.frequency);
    SetDouble(e, "_Brightness", s.brightness);
    SetDouble(e, "_Offset_G", s.offsetG);
    SetDouble(e, "_Intensity2", s.intensity2);
    SetVector(e, "_Offset_A", s.offsetA);
    SetColor(e, "_Color", s.color);
    // The frame, rate and both speeds are set together with a 48 x 27 preview size, which the
    // array test later finds in the last two components of "_PreviewSize".
    SetSpeeds(e, s.fps, s.frame, s.speed, s.waveSpeed, {48, 27});
}

using Rows = std::array<std::array<double, 4>, 4>;

// Equal steps of v multiply the result by equal factors. The stretches of Settings become 0.1 x
// 100^(19/99) = 0.242 for 20 and 0.1 x 100^(59/99) = 1.556 for 60.
double Geometric(double v) { return std::exp(std::log(0.1) + (v - 1) * (std::log(10.0) - std::log(0.1)) / 99); }

// Hue, chroma and value; HSL; back to RGB (the colour formulas of the framework's colour helper).
std::array<double, 3> Hsl(double r, double g, double b) {
    // Two conditional swaps sort the channels without a branch per hue sector; the last entries
    // carry the sector's hue offset. For (0.2, 0.5, 0.9), P becomes (0.9, 0.5, -1, 2/3) and Q
    // (0.9, 0.5, 2/3, 0.2), so C = 0.7, H = 2/3 - 0.3 / 4.2 = 0.595 and L = 0.55.
    double P[4] = {g, b, 0, -1.0 / 3};
    if (g < b) { P[0] = b; P[1] = g; P[2] = -1; P[3] = 2.0 / 3; }
    double Q[4] = {r, P[1], P[2], P[0]};
    if (r < P[0]) { Q[0] = P[0]; Q[1] = P[1]; Q[2] = P[3]; Q[3] = r; }
    const double C = Q[0] - std::min(Q[3], Q[1]);
    const double H = C == 0 ? std::abs(Q[2]) : std::abs(Q[2] + (Q[3] - Q[1]) / (6 * C + 1e-10));
    const double L = Q[0] - C / 2;
    // The 1e-5 keeps the saturation finite for black and white, where 1 - |2L - 1| is 0. For the
    // colour traced above it gives 0.7 / 0.9, about 0.778.
    return {H, C / (1 - std::abs(2 * L - 1) + 1e-5), L};
}
// Inverse of Hsl() up to its small constants: H 0.595 gives the pure hue (0, 0.43, 1), and scaling
// its distance from 0.5 by S (1 - |2L - 1|) = 0.7 around L = 0.55 returns (0.2, 0.5, 0.9).
std::array<double, 3> HslToRgb(double H, double S, double L) {
    auto sat = [](double v) { return std::clamp(v, 0.0, 1.0); };
    const double rgb[3] = {sat(std::abs(6 * H - 3) - 1), sat(2 - std::abs(6 * H - 2)), sat(2 - std::abs(6 * H - 4))};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) out[i] = L + S * (1 - std::abs(2 * L - 1)) * (rgb[i] - 0.5);
    return out;
}

// Expected contents of "_RelatedParameters0", "_RelatedParameters1", "_ParamData" and "_Number".
// All entries start at zero, so a slot that is not written is expected to be exactly empty.
struct Reference {
    Rows corner{};
    std::vector<std::array<double, 4>> sides;
    std::vector<Rows> rings;  // 200 slots
    double number = 0;
};

// The whole computation in double precision. `later`: the rules of 5_27_1; `mendEmpty`: 5_27_0's
// empty slot for a ring that cannot be drawn.
Reference Compute(const Settings& s, bool later) {
    Reference ref;
    const int n = s.amount;
    // The unit polygon has a vertex at (0, 1), and theta is half the angle between two vertices.
    // The slope k = cot(theta) is the direction from the centre to the middle of the adjacent
    // side.
    const double theta = kPi / n, sn = std::sin(theta), cs = std::cos(theta), k = 1 / std::tan(theta);
    // The chamfer point slides along the side from the vertex (offset 0) to the side's middle
    // (offset 1). With n = 6 and offset 0.6 it is (0.260, 0.85).
    const double qx = sn * cs * s.offset, qy = 1 - sn * sn * s.offset;
    // Intercept of the line through the chamfer point at right angles to the side. It reduces to 1
    // - offset, here 0.4.
    const double b = qy - qx * k;
    // From here the coordinates are relative to the vertex, so Y = -sin²(theta) x offset is
    // negative, -0.15 for the hexagon, and L = 0.06 is how far below the vertex the rounding
    // starts.
    const double X = qx, Y = qy - 1, L = -s.radius * Y;
    // Divides by -Y / 2, so the reference needs an "_Offset" above 0; Settings uses 0.6. The
    // hexagon gives d = -0.015 / 0.075 = -0.2.
    const double d = (Y / 2 + L) / (Y / 2 - Y);
    // The control point of the rounding lies on the side at the height -L, which works out as
    // radius x (X, Y): (0.104, -0.06) for the hexagon.
    const double Cx = X / 2 - (X / 2 - X) * d, Cy = Y / 2 - (Y / 2 - Y) * d;
    // A and B are the coefficients of the quadratic Bezier curve from (0, -L) over C to (X, Y),
    // written as start + 2 B t + A t². By is 0 apart from rounding, so the curve leaves the
    // vertex's axis horizontally and meets its mirror image without a kink.
    const double Ax = X - 2 * Cx, Ay = Y - L - 2 * Cy, Bx = Cx, By = Cy + L;
    // The dot products of A and B are constant over the whole outline, so they are worked out once
    // here. The flag in the third row is 1 while the corner is really cut; with Y = 0 the strict
    // comparison 0 < 0 turns it off.
    ref.corner = Rows{{{0, -L, Cx, Cy},
                       {X, Y, 3 * (Bx * Ax + By * Ay), 2 * (Bx * Bx + By * By)},
                       {Ax * Ax + Ay * Ay, std::abs(-L - Y / 2) * 0.001 < std::abs(Y) ? 1.0 : 0.0, k, b},
                       {cs, sn, theta, 0}}};
    ref.sides.assign(40, {0, 0, 0, 0});
    for (int i = 0; i < n; ++i) {
        // Sides turn by the full sector, 2 theta, in the negative direction, while the fourth
        // component holds the same step as positive degrees: side 1 of a triangle has -2.094 and
        // 120.
        const double a = -2 * theta * i;
        ref.sides[static_cast<size_t>(i)] = {std::cos(a), std::sin(a), a, 360.0 / n * i};
    }
    ref.rings.assign(200, Rows{});
    // N is not rounded: 1.5 x 5 = 7.5 slots. It sets both the spacing and the loop limit, so the
    // eighth slot exists although it is only half inside.
    const double N = s.xMax * s.repeat;
    const double tpf = 1.0 / s.fps;
    const double T = s.xMax * s.phase + s.speed * static_cast<double>(s.frame) * tpf;
    const double spacing = s.xMax / N;
    const double u = T / spacing;
    // The fraction of a spacing already covered by the newest ring. When T is a positive whole
    // number of spacings it counts as 1, not 0, because fp = 0 would put the first ring at p = 0
    // and the width divides by p. T / spacing = 11.75 gives 0.75.
    const double pf = (u - std::floor(u) == 0 && u > 0) ? 1 : u - std::floor(u);
    // Within a group, pulses follow each other at their own duration, or at "_Spread" once
    // "_ModeA" is on. Here step = 0.3 and period = 0.3 x 1 + 1 = 1.3, so a pulse returns every D +
    // period = 1.6.
    const double D = s.intensity1, step = s.modeA == 0 ? D : s.spread, period = step * (s.size - 1) + s.frequency;
    const double gamma = Geometric(s.intensity2);
    const auto hsl = Hsl(s.color.r, s.color.g, s.color.b);
    const double glowBase = D * s.offsetG + s.waveSpeed * static_cast<double>(s.frame) * tpf;
    // The later key uses 1/1080 rounded to five digits. The gap is about 4e-6 relative, yet each
    // key is compared with its own constant.
    const double K = later ? 0.00092593 : 1.0 / 1080;
    // With "_Space" 3 the full travel is 2.778 and one spacing 0.370, so a ring's size is its fp
    // times 0.370.
    const double total = s.space * 1000 * K, unit = total / N, widthBase = s.thickness * 200 * K;
    const double featherBase = s.feather * 10.0 / 27 * 0.2;
    const double fadeIn = total * s.opacity2, fadeOut = total * s.opacity1;
    const double st1 = Geometric(s.stretch1), st2 = Geometric(s.stretch2);
    int written = 0;
    // Both limits matter: i < N ends the slots, and T > spacing x i leaves out rings that have not
    // started yet. At T = 0 nothing is written.
    for (int i = 0; i < N && T > spacing * i; ++i) {
        const double fp = pf + i;
        // A ring turns by a quarter of "_Angle1" per spacing: 30 x 0.75 x 0.25 = 5.625 degrees for
        // ring 0. `turn` stays unreduced for the fourth component, while the radians are taken
        // after removing whole turns.
        const double turn = s.angle1 * fp * 0.25;
        const double tr = std::fmod(turn, 360.0) * kPi / 180;
        const double p = unit * fp;
        // Width is relative to the ring's own size, hence the division by p, and blends from st1
        // to st2 over the travel. Ring 0 has p = 0.278, a tenth of the way, so w = 0.2 x (0.1 x
        // 1.314 + 0.242) = 0.075.
        const double w = widthBase / p * (p / total * (st2 - st1) + st1);
        // Below a width of 0.001 the feather shrinks in proportion, reaching 0 together with the
        // band; at 0.001 the factor is 1, so there is no jump.
        const double f = featherBase / p * (w < 0.001 ? w * 1000 : 1);
        double alpha = p < fadeIn ? p / fadeIn : 1;
        // The smaller of both fades wins when they overlap. Ring 6 has p = 2.5 and gets 0.278 /
        // 0.694 = 0.4; ring 7 at 2.870 is beyond the travel of 2.778 and gets about -0.13.
        if (p > total - fadeOut) alpha = std::min((total - p) / fadeOut, alpha);
        // How long ago the glow front passed this ring, with 0.0001 added to keep exact boundary
        // hits on one side. Ring 0 gives 2 - 0.15 + 0.0001 = 1.8501.
        const double tg = glowBase - spacing * (pf + i) + 0.0001;
        double g = 0;
        if (D > 0 && s.brightness > 0 && tg > 0)
            for (int m = 0; m < s.size; ++m) {
                // S ends as the first start of pulse m that is not before tg, so the pulse in
                // progress began D + period earlier. For ring 0 and m = 0 it runs 0, 1.6, 3.2.
                double S = step * m;
                while (S < tg) S += D + period;
                // What is left of the pulse, as a share of D: full just after it starts and 0
                // after D, with gamma bending the curve. Ring 0 has 3.2 - 1.3 - 1.8501 = 0.0499
                // left, giving (0.0499 / 0.3)^0.955 = 0.18. Where several pulses overlap the
                // strongest counts.
                if (S - period - tg >= 0) g = std::max(std::pow((S - period - tg) / D, gamma), g);
            }
        std::array<double, 3> rgb = {s.color.r, s.color.g, s.color.b};
        if (g > 0) {
            // The scaled value is also what the ring's third row stores. Ring 0's 0.18 becomes
            // 0.09, which raises the lightness from 0.55 to 0.55 + 0.45 x 0.09 = 0.59.
            g *= s.brightness;
            rgb = HslToRgb(hsl[0], hsl[1], hsl[2] + (1 - hsl[2]) * g);
        }
        // The fade stays in the second row and the colour keeps its own alpha in the fourth. The
        // reciprocal of p is filled in for 5_27_1 and left 0 for 5_27_0.
        const Rows ring{{{std::cos(tr), std::sin(-tr), -tr, turn},
                         {w, f, alpha, p},
                         {s.offsetA.x, s.offsetA.y, g, later ? 1 / p : 0},
                         {rgb[0], rgb[1], rgb[2], s.color.a}}};
        if (later) {
            // Packing: `written` moves on only when a ring passes all three limits, so the visible
            // rings lie without gaps from slot 0.
            if (w > 0.0009 && p > 0.0009 && alpha > 0.001) ref.rings[static_cast<size_t>(written++)] = ring;
        } else if (alpha >= 0) {  // the ring past its travel (negative opacity) is an empty slot
            // Here the slot number is the ring number, so a rejected ring leaves a zero matrix
            // between or behind the others and the index of its neighbours does not change.
            ref.rings[static_cast<size_t>(i)] = ring;
        }
    }
    // 5_27_1 reports the packed count and 5_27_0 the fractional N, 7 against 7.5 for the default
    // settings.
    ref.number = later ? written : N;
    return ref;
}

void ExpectRows(const orvik::Matrix4x4& got, const Rows& want, const std::string& what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Absolute tolerance 2e-4 for entries up to 1, relative above that, since a float
            // loses absolute precision as it grows: a turn of 50 degrees may differ by 0.01.
            const double tol = 2e-4 * std::max(1.0, std::abs(want[r][c]));
            EXPECT_NEAR(got(r, c), want[r][c], tol) << what << " [" << r << "][" << c << "]";
        }
}

struct ArraysCase {
    const char* key;
    int amount;
};

class PolyRepeatArrays : public ::testing::TestWithParam<ArraysCase> {};

// N = 1.5 x 5 = 7.5 slots; T = 1.5 + 1.275 x 20 / 30 = 2.35, so pf = 0.75 and rings 0 .. 7; ring 7
// (fp 7.75) is past its travel. Pulses of 0.3 every 1.6 light some rings, not others.
TEST_P(PolyRepeatArrays, MatchTheCpuReference) {
    const ArraysCase& c = GetParam();
    const bool later = std::string(c.key) == "5_27_1";
    Settings s;
    s.amount = c.amount;
    auto e = MakeLoaded(c.key);
    Apply(*e, s);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(16, 16, {10, 20, 30, 255})));
    auto out = MakeTarget(16, 16);
    RenderInto(*e, out);
    const Reference ref = Compute(s, later);

    ExpectRows(e->GetMatMatrix(F::P_RelatedParameters0), ref.corner, "corner");
    const auto sides = e->GetMatVectorArray(F::P_RelatedParameters1);
    // ASSERT rather than EXPECT, because the loop below indexes all 40 entries.
    ASSERT_EQ(sides.size(), 40u);
    for (size_t i = 0; i < 40; ++i) {
        EXPECT_NEAR(sides[i].x, ref.sides[i][0], 1e-5) << "side " << i;
        EXPECT_NEAR(sides[i].y, ref.sides[i][1], 1e-5) << "side " << i;
        EXPECT_NEAR(sides[i].z, ref.sides[i][2], 1e-5) << "side " << i;
        EXPECT_NEAR(sides[i].w, ref.sides[i][3], 1e-3) << "side " << i;
    }
    const auto rings = e->GetMatMatrixArray(F::P_ParamData);
    ASSERT_EQ(rings.size(), 200u);
    int lit = 0, unlit = 0, empty = 0;
    for (size_t i = 0; i < 200; ++i) {
        ExpectRows(rings[i], ref.rings[i], "ring " + std::to_string(i));
        // A size of 0 in the second row marks an empty slot, as any ring that was written has p
        // above 0.
        if (ref.rings[i][1][3] == 0) ++empty;
        else (ref.rings[i][2][2] > 0 ? lit : unlit)++;
    }
    // The case covers glowing and plain rings, and the ring past its travel.
    EXPECT_GT(lit, 0);
    EXPECT_GT(unlit, 0);
    // Rings 0 to 6 remain and ring 7 has faded past its end. This holds for both keys, as an empty
    // slot and as a ring that was not packed.
    EXPECT_EQ(200 - empty, 7);
    // The type differs as well as the value, so each key is read through its matching getter.
    if (later)
        EXPECT_EQ(e->GetMatInteger(F::P_Number), 7);
    else
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Number), 7.5f);
    const orvik::Vector4 preview = e->GetMatVector(F::P_PreviewSize);
    EXPECT_EQ(preview.z, 48.0f);
    EXPECT_EQ(preview.w, 27.0f);
    // 5_27_1 drops the fraction of "_Angle": 37.6 becomes 37, where rounding would have given 38.
    const double degrees = later ? 37.0 : 37.6;
    const orvik::Vector4 rotation = e->GetMatVector(F::P_Rotation);
    EXPECT_NEAR(rotation.x, std::cos(degrees * kPi / 180), 1e-6);
    EXPECT_NEAR(rotation.y, std::sin(-degrees * kPi / 180), 1e-6);
    EXPECT_NEAR(rotation.w, degrees, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Keys, PolyRepeatArrays,
                         ::testing::Values(ArraysCase{"5_27_0", 3}, ArraysCase{"5_27_0", 6}, ArraysCase{"5_27_1", 3},
                                           ArraysCase{"5_27_1", 6}),
                         [](const ::testing::TestParamInfo<ArraysCase>& i) {
                             // Yields names such as k5_27_0_n3, made of letters, digits and
                             // underscores as GoogleTest requires.
                             return std::string("k") + i.param.key + "_n" + std::to_string(i.param.amount);
                         });

// At the start ("_Phase" 0, frame 0) T is 0: no ring; 5_27_1 counts 0, 5_27_0 keeps N = 5.
// "_Offset" 0 leaves the corner degenerate (flag 0). The frame is the input.
TEST(PolyRepeat, NoRingAtTheStart) {
    for (const char* key : {"5_27_0", "5_27_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        // Frame 0 contributes nothing to the integrated speeds, so T depends on "_Phase" alone,
        // whose default is 0.
        SetSpeeds(*e, 30, 0, 1, 1);
        SetDouble(*e, "_Offset", 0);
        const Image input = GradientFixture();
        const Image got = RenderRoot(*e, input);
        // Checks every float of every matrix, so even one stray entry in an unused slot is caught.
        for (const auto& m : e->GetMatMatrixArray(F::P_ParamData))
            for (float v : m.m) ASSERT_EQ(v, 0.0f);
        if (std::string(key) == "5_27_1")
            EXPECT_EQ(e->GetMatInteger(F::P_Number), 0);
        else
            EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Number), 5.0f);
        EXPECT_EQ(e->GetMatMatrix(F::P_RelatedParameters0)(2, 1), 0.0f);
        EXPECT_LE(MaxDifference(got, input), 1);
    }
}

// "_Amount" above the 40 sides draws 40 sides; more ring slots than the 200 matrices fill all of
// them. Each is logged once per effect, and the frames render.
TEST(PolyRepeat, TablesOverrunAreClampedAndLoggedOnce) {
    for (const char* key : {"5_27_0", "5_27_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetInt(*e, "_Amount", 50);
        // Three times 100 gives N = 300 slots. The limit on "_XMax" belongs to the integer setter,
        // so the double passes.
        SetDouble(*e, "_XMax", 3);  // a double: no check
        SetInt(*e, "_Repeat", 100);
        SetDouble(*e, "_Phase", 100);  // T = 300, far past 200 spacings of 0.01
        SetDouble(*e, "_Space", 10);
        SetDouble(*e, "_Thickness", 1);  // wide enough for every ring to be drawn
        SetDouble(*e, "_Stretch1", 100);
        SetDouble(*e, "_Stretch2", 100);
        // Both speeds are 0, which keeps T at 300 and both renders below identical.
        SetSpeeds(*e, 30, 0, 0, 0);
        orvik::testing_support::ErrorLogCapture errors;
        auto out = MakeTarget(16, 16);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(16, 16, {10, 20, 30, 255})));
        RenderInto(*e, out);
        // The second render hits the same two limits again; the count of two lines below proves
        // that neither is logged twice.
        RenderInto(*e, out);
        ASSERT_EQ(errors.lines.size(), 2u);
        // The sides are reported before the rings: the first line names the requested 50, the
        // second the capacity of 200.
        EXPECT_NE(errors.lines[0].find("50"), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[1].find("200"), std::string::npos) << errors.lines[1];
        const auto sides = e->GetMatVectorArray(F::P_RelatedParameters1);
        ASSERT_EQ(sides.size(), 40u);
        // The angles have to come from the clamped 40, not from 50, or the outline would not
        // close. The half angle in the corner matrix is checked for the same reason.
        EXPECT_NEAR(sides[39].z, -2 * kPi / 40 * 39, 1e-4);  // the 40-gon's last side
        EXPECT_NEAR(e->GetMatMatrix(F::P_RelatedParameters0)(3, 2), kPi / 40, 1e-6);
        const auto rings = e->GetMatMatrixArray(F::P_ParamData);
        ASSERT_EQ(rings.size(), 200u);
        EXPECT_GT(rings[199](1, 3), 0.0f);  // the last slot holds a ring
        if (std::string(key) == "5_27_1") {
            EXPECT_EQ(e->GetMatInteger(F::P_Number), 200);
        }
    }
}

// 300 slots of which fewer than 200 rings are wide enough to be drawn: 5_27_1 packs them all,
// nothing is cut and nothing logged.
TEST(PolyRepeat, ManySlotsWithFewVisibleRingsFitThePackedTable) {
    auto e = MakeLoaded("5_27_1");
    SetInt(*e, "_Amount", 6);
    SetDouble(*e, "_XMax", 3);
    SetInt(*e, "_Repeat", 100);
    SetDouble(*e, "_Phase", 100);
    SetDouble(*e, "_Space", 10);  // width 0.1 x 200 K x 0.1 / p: above 0.0009 only while p < 2.06
    SetSpeeds(*e, 30, 0, 0, 0);
    orvik::testing_support::ErrorLogCapture errors;
    auto out = MakeTarget(16, 16);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(16, 16, {10, 20, 30, 255})));
    RenderInto(*e, out);
    EXPECT_TRUE(errors.lines.empty());
    // p = 10 x 1000 K / 300 x fp (pf 1 at T = 300): rings fp = 1 .. 66 have p < 2.0576.
    const double unit = 10 * 1000 * 0.00092593 / 300;
    int visible = 0;
    // The width limit alone decides here. The visible rings lie far before the fade-out, which
    // starts at 80% of the travel, so the effect's other two limits reject none of them.
    for (int fp = 1; fp <= 300; ++fp)
        if (0.1 * 200 * 0.00092593 * 0.1 / (unit * fp) > 0.0009) ++visible;
    EXPECT_EQ(e->GetMatInteger(F::P_Number), visible);
    // Guards the setup itself: the expected count is 66, clearly above zero and clearly below the
    // capacity.
    EXPECT_GT(visible, 20);
    EXPECT_LT(visible, 200);
}

// "_Space" 0 gives every ring the scale 0 (width, feather not finite): 5_27_0 leaves their slots
// empty, 5_27_1 writes none; the frame is the input.
TEST(PolyRepeat, RingsThatCannotBeDrawnAreEmptySlots) {
    for (const char* key : {"5_27_0", "5_27_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Space", 0);
        // T = 3 is 15 spacings, so all five slots are reached and the empty result comes from the
        // zero scale, not from the start time.
        SetDouble(*e, "_Phase", 3);
        SetSpeeds(*e, 30, 0, 0, 0);
        const Image input = GradientFixture();
        const Image got = RenderRoot(*e, input);
        // Comparing with 0 also rejects NaN, which is unequal to everything, so a non-finite width
        // that slipped through would fail here.
        for (const auto& m : e->GetMatMatrixArray(F::P_ParamData))
            for (float v : m.m) ASSERT_EQ(v, 0.0f);
        EXPECT_LE(MaxDifference(got, input), 1);
    }
}

// One hexagon ring: T = 0.5 in one slot gives fp 0.5 and p = 0.5 x 1000 K (about 0.463 frame
// heights); width 200 K x MapValue10TimesLinear(30) / p of the unit polygon, no feather, no
// corner cut. Pixels well inside the band are the ring colour, the rest the input.
TEST(PolyRepeat, SixSidesDrawAHexagonRing) {
    // Neither picture contains red, so the red ring differs clearly from its background. The
    // second varies per pixel and would reveal a shifted or flipped input outside the band.
    const Image fixtures[2] = {Flat(64, 64, {0, 0, 255, 255}),
                               MakeImage(64, 64, [](int x, int y) { return std::array<int, 4>{0, x * 2, y * 3, 255}; })};
    for (const char* key : {"5_27_1", "5_27_0"}) {
        for (const Image& input : fixtures) {
            SCOPED_TRACE(key);
            auto e = MakeLoaded(key);
            SetInt(*e, "_Amount", 6);
            SetDouble(*e, "_XMax", 1);
            // One slot with T = 0.5 leaves exactly one ring halfway through its travel. Equal
            // stretches and a zero fade-out then make its width and opacity independent of that
            // position.
            SetInt(*e, "_Repeat", 1);
            SetDouble(*e, "_Phase", 0.5);
            SetDouble(*e, "_Space", 1);
            SetDouble(*e, "_Thickness", 1);
            SetDouble(*e, "_Stretch1", 30);
            SetDouble(*e, "_Stretch2", 30);
            SetDouble(*e, "_Feather", 0);
            SetDouble(*e, "_Offset", 0);
            SetDouble(*e, "_Opacity1", 0);
            SetColor(*e, "_Color", orvik::Color(1, 0, 0, 1));
            SetSpeeds(*e, 30, 0, 0, 0);
            const Image got = RenderRoot(*e, input);
            const double p = 0.5 * 1000 / 1080.0;
            // About 0.077 of the ring's size, or 2.3 pixels to each side of the outline in the
            // 64-pixel frame.
            const double halfWidth = 0.5 * 200 / 1080.0 * Geometric(30) / p;  // unit polygon
            int inBand = 0, outside = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // Pixel centres measured from the middle of the frame in units of the ring's
                    // size. The sign of y does not matter, as this hexagon is its own mirror
                    // image.
                    const double rx = ((x + 0.5) / 64 - 0.5) / p, ry = ((y + 0.5) / 64 - 0.5) / p;
                    double d = -1e9;  // hexagon with a vertex on the y axis: side normals at 30 + 60 k degrees
                    for (int k = 0; k < 6; ++k) {
                        const double a = (30 + 60 * k) * kPi / 180;
                        // Signed distance to the outline: the largest distance over the six side
                        // lines, each cos(30°) = 0.866 from the centre. It is negative inside.
                        d = std::max(d, rx * std::sin(a) + ry * std::cos(a) - std::cos(kPi / 6));
                    }
                    const double pixels = (std::abs(d) - halfWidth) * p * 64;  // beyond the band's edge
                    const size_t i = (static_cast<size_t>(y) * 64 + x) * 4;
                    std::array<int, 4> want;
                    // Pixels within one pixel of the band's edge are skipped, since their blended
                    // colour depends on the edge smoothing.
                    if (pixels < -1.0) {
                        want = {255, 0, 0, 255};
                        ++inBand;
                    } else if (pixels > 1.0) {
                        want = {input.px[i], input.px[i + 1], input.px[i + 2], input.px[i + 3]};
                        ++outside;
                    } else {
                        continue;
                    }
                    for (int ch = 0; ch < 4; ++ch)
                        EXPECT_NEAR(got.px[i + ch], want[ch], 2) << x << "," << y << " ch " << ch;
                }
            // Minimum counts keep the comparison from passing because hardly any pixel was
            // classified.
            EXPECT_GT(inBand, 300);
            EXPECT_GT(outside, 2000);
        }
    }
}

// The corner cut: with "_Offset" o and "_Radius" r the outline crosses the vertex's axis at
// 1 - r sin²(pi/n) o of the ring's size instead of at the vertex (1). Along that axis the ring is
// lit there and dark 0.3 further in or out (the band is about 0.05 of the size either side), and
// a vertex cut back by more than 0.15 is dark.
TEST(PolyRepeat, CutCornersPullTheOutlineIn) {
    struct CornerCase {
        double offset, radius;
    };
    // The outline crosses the axis at 1, 0.9, 0.8 and 0.9. The first case is the uncut control;
    // the second and fourth reach the same crossing through different offsets and radii.
    const CornerCase cases[] = {{0, 0.3}, {0.5, 0.8}, {1.0, 0.8}, {1.0, 0.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + " radius " + std::to_string(c.radius));
        auto e = MakeLoaded("5_27_1");
        SetInt(*e, "_Amount", 6);
        SetDouble(*e, "_XMax", 1);
        SetInt(*e, "_Repeat", 1);
        SetDouble(*e, "_Phase", 0.5);
        SetDouble(*e, "_Space", 0.6);
        SetDouble(*e, "_Thickness", 1);
        SetDouble(*e, "_Stretch1", 10);
        SetDouble(*e, "_Stretch2", 10);
        SetDouble(*e, "_Feather", 0);
        SetDouble(*e, "_Offset", c.offset);
        SetDouble(*e, "_Radius", c.radius);
        SetDouble(*e, "_Opacity1", 0);
        SetColor(*e, "_Color", orvik::Color(1, 0, 0, 1));
        SetSpeeds(*e, 30, 0, 0, 0);
        const Image got = RenderRoot(*e, Flat(128, 128, {0, 0, 255, 255}));
        const double p = 0.5 * 600 / 1080.0;
        const double s = std::sin(kPi / 6);
        const double crossing = 1 - c.radius * s * s * c.offset;
        // Column 64 lies just right of the centre line. With p x 128 = 35.6 pixels, a crossing of
        // 0.8 is read in row 92 below the centre and row 35 above it.
        auto redAt = [&](double along, int sign) {  // on the vertical axis through the centre
            const int y = static_cast<int>(std::floor(64 + sign * along * p * 128));
            return static_cast<int>(got.px[(static_cast<size_t>(y) * 128 + 64) * 4]);
        };
        // A hexagon has vertices at both ends of this axis, so both must be cut alike.
        for (int sign : {-1, 1}) {
            EXPECT_GT(redAt(crossing, sign), 200) << sign;
            EXPECT_LT(redAt(crossing + 0.3, sign), 10) << sign;
            EXPECT_LT(redAt(crossing - 0.3, sign), 10) << sign;
            // Just the 0.8 case qualifies. At 0.9 the old vertex is only 0.05 beyond the band's
            // edge, under two pixels, too close for a dark reading to be certain.
            if (crossing < 0.85) {
                EXPECT_LT(redAt(1.0, sign), 10) << "the cut vertex " << sign;
            }
        }
    }
}

}  // namespace
}  // namespace poly_repeat_test
