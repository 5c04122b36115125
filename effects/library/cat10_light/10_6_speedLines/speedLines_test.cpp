// Speed lines 10_6_0: the schema, the line records (brightness, thickness, even spacing without
// randomness), the time slots of _Frequency with the random keys of each slot (also on clips long
// enough for the keys to leave 32 bits), the records past _Amount, and the blend of pass 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat10_light/10_6_speedLines/ETEffect_10_6_0_speedLines.h"
#include "effects/library/cat10_light/testing/Cat10TestSupport.h"
#include "effects/library/cat10_light/testing/LightStreaksTestSupport.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace speed_lines_test {
namespace {

using namespace efftest;
using namespace lightstreaktest;
using cat10test::IntList;
using cat10test::IntSlider;
using cat10test::MaskRows;
using cat10test::ShowPointRow;
using ET::ETParamType;
using Lines = ET::ETEffect_10_6_0_speedLines;

std::vector<ParamSpec> LineRows() {
    std::vector<ParamSpec> rows = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 1)", "颜色"},
        IntSlider("_Amount", "50", "数量", 1, 200),
        DoubleSlider("_Frequency", "0.5", "频率", 0, 1),
        DoubleSlider("_Scale", "3", "大小", 0, 10),
        {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        DoubleSlider("_Offset_A", "0.1", "扩散", 0, 1),
        DoubleSlider("_RandomOffset", "0.5", "扩散", 0, 1),
        IntList("_Mode", "0", "混合模式", {{"正常", "0"}, {"相加", "20"}, {"滤色", "22"}}),
        DoubleSlider("_Opacity1", "1", "混合程度", 0, 1),
        DoubleSlider("_Thickness", "2", "厚度", 0, 10),
        DoubleSlider("_Width", "2", "长度", 0, 10),
        DoubleSlider("_Space", "100", "空间", 0, 360),
        DoubleSlider("_Angle", "0", "旋转", -360, 360),
        DoubleSlider("_Length", "0", "距离", -1, 1),
        {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心点"},
        DoubleSlider("_Brightness", "1", "亮度", 0, 1),
        {"_GlowColors", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
        DoubleSlider("_Brightness0", "1", "亮度", 0, 1),
        IntList("_Type", "0", "颜色模式", {{"单色", "0"}, {"光谱", "1"}}),
        DoubleSlider("_Density", "2", "光谱密度", 0, 10),
        DoubleSlider("_Phase", "0", "光谱相位", -100, 100),
        {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
        DoubleSlider("_Rotation", "0", "角度", 0, 360),
        DoubleSlider("_Distance", "0", "距离", 0, 1),
        DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
    };
    for (ParamSpec& row : MaskRows()) rows.push_back(std::move(row));
    rows.push_back(ShowPointRow());
    const std::vector<ParamSpec> lineRows = {
        IntList("_Style", "0", "类型", {{"放射状", "0"}, {"针状", "1"}}),
        DoubleSlider("_OpacityS", "1", "不透明度", 0, 1),
        DoubleSlider("_Random", "1", "随机度", 0, 1),
        IntSlider("_Seed", "0", "随机种子", 0, 1000),
        DoubleSlider("_RandomBightness", "0", "亮度", 0, 1),
        DoubleSlider("_RandomLength", "1", "长度", 0, 1),
        DoubleSlider("_RandomThickness", "1", "厚度", 0, 1),
        DoubleSlider("_RandomSpace", "1", "空间", 0, 1),
        DoubleSlider("_RandomOpacity", "0", "不透明度", 0, 1),
        DoubleSlider("_Offset_R", "4", "起点偏移", 0, 10),
        IntSlider("_Fade", "10", "渐变梯度", 1, 20),
        DoubleSlider("_OpacityH", "0.5", "过度程度", 0, 1),
    };
    rows.insert(rows.end(), lineRows.begin(), lineRows.end());
    return rows;
}

TEST(SpeedLines, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"10_6_0", &Lines::GetEffectDescription, "<10_6_0>[速度线]", 20230817, LineRows()});
}

std::shared_ptr<Lines> MakeLines() { return MakeLoadedAs<Lines>("10_6_0"); }

std::vector<orvik::Matrix4x4> RecordsAt(Lines& e, std::int32_t fps, std::int64_t frame) {
    AtFrame(e, fps, frame);
    RenderRoot(e, DarkGradient());
    return Records(e);
}

// ---- an independent reference of the random keys ------------------------------------------------

// The noise value of a key: the table byte at key x 255 (exact, in 128 bits) mod 65535.
double Noise(std::int64_t key) {
    __int128 index = static_cast<__int128>(key) * 255 % 65535;
    if (index < 0) index += 65535;
    return ET::ETMath::readRandom11(static_cast<int>(index));
}
// The time slot of a frame: elapsed seconds over max(1 - frequency, 0.001), the frequency as the
// material holds it (single precision).
std::int64_t Slot(std::int64_t frame, int fps, double frequency) {
    const double m = std::max(1.0 - static_cast<double>(static_cast<float>(frequency)), 0.001);
    return static_cast<std::int64_t>(static_cast<double>(frame) * (1.0 / fps) / m);
}
// The key offset of a slot: the slot's noise times ten times the slot, truncated.
std::int64_t SlotKey(std::int64_t slot) { return static_cast<std::int64_t>(Noise(slot) * static_cast<double>(slot * 10)); }

// Line i of a slot key c with the default randomness (_Random 1, _RandomSpace 1, _Space 100,
// _Offset_A 0.1, _RandomOffset 0.5): its angle and its offset.
void ExpectLinesOfKey(const std::vector<orvik::Matrix4x4>& records, int n, std::int64_t c, int seed) {
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const double h = Noise(i + c + seed);
        ExpectRotationRow(records[static_cast<size_t>(i)], (2 * h - 1) * 100 - (360.0 / n) * i, 3e-5);
        EXPECT_NEAR(records[static_cast<size_t>(i)](3, 0), 0.1 + 0.5 * ((2 * h - 1) * 0.1), 1e-6);
    }
}

bool SameLines(const std::vector<orvik::Matrix4x4>& a, const std::vector<orvik::Matrix4x4>& b, int n) {
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 16; ++k)
            if (a[static_cast<size_t>(i)][k] != b[static_cast<size_t>(i)][k]) return false;
    return true;
}

// ---- records ------------------------------------------------------------------------------------

// val = _Brightness0 x _Brightness x 2 (no colour); row 2 column 1 is 0, row 3 column 2 the thickness.
TEST(SpeedLines, BrightnessOverBrightnessAndThicknessOfTheRecords) {
    struct Case {
        double brightness, brightness0;
        float b, over, k;
    };
    const Case cases[] = {{1, 1, 1, 1, 0.8f}, {0.5, 1, 1, 0, 0.4f}, {0.75, 1, 1, 0.5f, 0.6f}, {0.25, 1, 0.5f, 0, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.brightness));
        auto e = MakeLines();
        SetDouble(*e, "_Brightness", c.brightness);
        SetDouble(*e, "_Brightness0", c.brightness0);
        SetColor(*e, "_Color", {0.2f, 0.4f, 0.8f, 1});
        SetDouble(*e, "_Thickness", 3.5);
        SetInt(*e, "_Amount", 9);
        const auto records = RecordsAt(*e, 30, 0);
        ASSERT_EQ(records.size(), 200u);
        for (int i = 0; i < 9; ++i) {
            const orvik::Matrix4x4& m = records[static_cast<size_t>(i)];
            EXPECT_NEAR(m(3, 1), c.over, 1e-6);
            EXPECT_NEAR(m(2, 3), c.k, 1e-6);
            EXPECT_EQ(m(2, 1), 0.0f);
            EXPECT_FLOAT_EQ(m(3, 2), 3.5f);
            // The default random shares of brightness (0) leave B = min(1, val).
            EXPECT_NEAR(m(2, 2), c.b, 1e-6);
        }
    }
}

TEST(SpeedLines, WithoutRandomnessTheLinesAreEvenlySpacedFromMinusNinety) {
    for (int n : {3, 50, 200}) {
        SCOPED_TRACE(n);
        auto e = MakeLines();
        SetInt(*e, "_Amount", n);
        SetDouble(*e, "_Random", 0);
        SetDouble(*e, "_Width", 2);
        SetDouble(*e, "_Thickness", 2);
        const auto records = RecordsAt(*e, 30, 40);
        // B = 1 (val 2); light point at the centre (_Length 0); offset _Offset_A = 0.1;
        // x1 - x0 = 2 x 0.5; th = 1 x (1 / 12) x (2 x 0.5).
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const orvik::Matrix4x4& m = records[static_cast<size_t>(i)];
            ExpectRotationRow(m, -(360.0 / n) * i, 3e-5);
            EXPECT_NEAR(m(0, 0), 0.6, 1e-6);
            EXPECT_NEAR(m(0, 2), 1.6, 1e-6);
            EXPECT_NEAR(m(0, 3) - m(0, 1), 1.0 / 12.0, 1e-6);
            EXPECT_NEAR(m(0, 1), 0.5 - 1.0 / 24.0, 1e-6);
            EXPECT_NEAR(m(2, 0), 1.0, 1e-6);
        }
    }
}

TEST(SpeedLines, RecordsPastTheAmountKeepTheirEarlierContents) {
    auto e = MakeLines();
    SetInt(*e, "_Amount", 12);
    const auto first = RecordsAt(*e, 30, 7);
    SetInt(*e, "_Amount", 5);
    const auto second = RecordsAt(*e, 30, 7);
    for (size_t i = 5; i < 12; ++i)
        for (int k = 0; k < 16; ++k) EXPECT_EQ(second[i][k], first[i][k]) << i;
    for (size_t i = 12; i < 200; ++i)
        for (int k = 0; k < 16; ++k) EXPECT_EQ(second[i][k], 0.0f) << i;
    // The first five are re-spaced for five lines.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(second[static_cast<size_t>(i)](1, 3) - first[static_cast<size_t>(i)](1, 3), -(72.0 - 30.0) * i, 1e-3);
}

// ---- time slots ---------------------------------------------------------------------------------

TEST(SpeedLines, HandSlotsOfTheFrequency) {
    // At 30 frames a second: 0.5 gives slots of 0.5 s (15 frames); 0.9 slots of 1 - 0.9f =
    // 0.100000024 s, so frame 3 (0.1 s) is still in slot 0 and frame 4 starts slot 1.
    EXPECT_EQ(Slot(14, 30, 0.5), 0);
    EXPECT_EQ(Slot(15, 30, 0.5), 1);
    EXPECT_EQ(Slot(29, 30, 0.5), 1);
    EXPECT_EQ(Slot(30, 30, 0.5), 2);
    EXPECT_EQ(Slot(3, 30, 0.9), 0);
    EXPECT_EQ(Slot(4, 30, 0.9), 1);
    EXPECT_EQ(Slot(7, 30, 0.9), 2);
    EXPECT_EQ(Slot(1, 30, 1.0), 33);
    auto e = MakeLines();
    for (const auto& [frame, frequency, slot] : std::vector<std::tuple<int, double, int>>{
             {14, 0.5, 0}, {15, 0.5, 1}, {30, 0.5, 2}, {3, 0.9, 0}, {4, 0.9, 1}, {1, 1.0, 33}, {2, 1.0, 66}}) {
        SetDouble(*e, "_Frequency", frequency);
        AtFrame(*e, 30, frame);
        RenderRoot(*e, DarkGradient());
        EXPECT_EQ(e->TimeSlot(frame), slot) << frame << " " << frequency;
    }
}

TEST(SpeedLines, LinesChangeExactlyWhenTheSlotKeyChanges) {
    struct Case {
        double frequency;
        int fps, frames, seed;
    };
    const Case cases[] = {{0.5, 30, 47, 0}, {0.9, 30, 32, 11}, {0.75, 24, 30, 0}, {1.0, 30, 8, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frequency) + " at " + std::to_string(c.fps));
        auto e = MakeLines();
        const int n = 8;
        SetInt(*e, "_Amount", n);
        SetInt(*e, "_Seed", c.seed);
        SetDouble(*e, "_Frequency", c.frequency);
        std::vector<orvik::Matrix4x4> previous;
        std::int64_t previousKey = -1;
        int changes = 0;
        for (int f = 0; f < c.frames; ++f) {
            SCOPED_TRACE(f);
            const auto records = RecordsAt(*e, c.fps, f);
            const std::int64_t key = SlotKey(Slot(f, c.fps, c.frequency));
            ExpectLinesOfKey(records, n, key, c.seed);
            if (f > 0) {
                EXPECT_EQ(SameLines(records, previous, n), key == previousKey);
                if (key != previousKey) ++changes;
            }
            previous = records;
            previousKey = key;
        }
        EXPECT_GT(changes, 0);  // the fixture crosses slots whose lines differ
    }
}

// On long clips at _Frequency 1 the key i + c + seed times 255 leaves 32 bits; negative seeds give
// negative keys. Both read the table at the non-negative remainder of the exact product.
TEST(SpeedLines, RandomKeysOfLongClipsAndNegativeSeedsStayInTheTable) {
    struct Case {
        std::int64_t frame;
        int seed;
    };
    const Case cases[] = {{300000, 0}, {300001, 7}, {3000000000LL, 0}, {0, -7}, {90, -1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " seed " + std::to_string(c.seed));
        auto e = MakeLines();
        const int n = 10;
        SetInt(*e, "_Amount", n);
        SetInt(*e, "_Seed", c.seed);
        SetDouble(*e, "_Frequency", 1);
        const std::int64_t key = SlotKey(Slot(c.frame, 30, 1.0));
        if (c.frame > 0 && c.seed >= 0) {
            EXPECT_GT((key + c.seed) * 255, std::numeric_limits<std::int32_t>::max());
        }
        const auto records = RecordsAt(*e, 30, c.frame);
        ExpectLinesOfKey(records, n, key, c.seed);
    }
}

// ---- pass 2 ------------------------------------------------------------------------------------

// Grey lines (0.5) drawn once over opaque black give 0.5 x coverage; over an opaque grey layer g the
// modes then give: normal 0.5 a + g (1 - a), add 0.5 a + g, screen (0.5 + 0.5 g) a + g (1 - a), a
// the coverage times _Opacity1.
TEST(SpeedLines, PassTwoBlendsTheLinesOverTheLayerByMode) {
    const Image black = Flat(64, 64, {0, 0, 0, 255});
    const Image grey = Flat(64, 64, {102, 102, 102, 255});
    const double g = 102 / 255.0;
    auto setUp = [](Lines& e, int mode, double opacity) {
        SetColor(e, "_Color", {0.5f, 0.5f, 0.5f, 1});
        SetDouble(e, "_Offset_A", 0);
        SetDouble(e, "_Thickness", 4);
        SetInt(e, "_Mode", mode);
        SetDouble(e, "_Opacity1", opacity);
        AtFrame(e, 30, 5);
    };
    auto e0 = MakeLines();
    setUp(*e0, 0, 1);
    const Image onBlack = RenderRoot(*e0, black);
    int covered = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) covered += onBlack.at(x, y, 0) > 40;
    ASSERT_GT(covered, 50);  // enough of the picture under well-covered lines

    struct Case {
        int mode;
        double opacity;
    };
    const Case cases[] = {{0, 1}, {20, 1}, {22, 1}, {0, 0.5}, {20, 0.3}, {22, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.opacity));
        auto e = MakeLines();
        setUp(*e, c.mode, c.opacity);
        const Image out = RenderRoot(*e, grey);
        int worst = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double a = std::min(1.0, 2.0 * onBlack.at(x, y, 0) / 255.0) * c.opacity;
                double want = 0.5 * a + g * (1 - a);
                if (c.mode == 20) want = std::min(1.0, 0.5 * a + g);
                if (c.mode == 22) want = (0.5 + 0.5 * g) * a + g * (1 - a);
                worst = std::max(worst, std::abs(int(out.at(x, y, 1)) - int(std::lround(want * 255))));
                EXPECT_EQ(out.at(x, y, 3), 255);
            }
        EXPECT_LE(worst, 3);
    }
}

}  // namespace
}  // namespace speed_lines_test
