#pragma once
// Tests of the box-built 3D shapes (5_79 hollow box, 5_80 triaxial cross, 5_86 box tunnel): the
// documented list items and light rows of their schemas, an exact vector comparison, and the
// 128 x 128 render every key makes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/EffectFamilyTestSupport.h"

namespace boxtest {

using namespace efftest;
using ET::ETParamType;

inline void ExpectVector(const orvik::Vector4& got, const orvik::Vector4& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
    EXPECT_FLOAT_EQ(got.w, want.w);
}

using Items = std::vector<std::pair<std::string, std::string>>;
inline const Items kTypeLater = {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}, {"深度", "3"}, {"法线", "4"}, {"贴图", "5"}};
inline const Items kRepeat = {{"镜像", "0"}, {"平铺", "1"}, {"透明", "2"}};
inline const Items kOnOff = {{"关", "0"}, {"开", "1"}};
inline const Items kFaceStyle = {{"正常", "0"}, {"隐藏", "1"}, {"圆形", "2"}, {"圆形空心", "3"}, {"方形空心", "4"}};

// The rows after the texture rows that both box shapes share, up to "_Position".
inline std::vector<ParamSpec> LightRows() {
    return {{"_Type", ETParamType::Int, "2", "类型", Style::List, 0, 0, kTypeLater},
            {"_ColorB", ETParamType::Color, "RGBA(1, 1, 1, 1)", "光源颜色"},
            {"_ColorC", ETParamType::Color, "RGBA(0.3, 0.3, 0.3, 1)", "环境光颜色"},
            {"_Rotation2", ETParamType::Vector4, "(15, 0, 0, 0)", "角度"},
            {"_Length", ETParamType::Double, "5", "距离", Style::Slider, 0.1, 10},
            {"_Strength", ETParamType::Double, "1", "强度", Style::Slider, 0, 5}};
}
inline const ParamSpec kMirror{"_Mirror", ETParamType::Double, "8", "镜面反光", Style::Slider, 1, 20};
inline const ParamSpec kIntensity{"_Intensity", ETParamType::Double, "0.5", "反光度", Style::Slider, 0, 1};
inline const ParamSpec kPosition{"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"};
inline const ParamSpec kMode{"_Mode", ETParamType::Int, "1", "抗锯齿", Style::List, 0, 0, kOnOff};
inline const ParamSpec kLoop{"_Loop", ETParamType::Int, "50", "循环", Style::Slider, 50, 200};

// With "_Speed" keyframed at 1 (frame 3 of 30 fps), a 128 x 128 render is opaque over more than
// four rows' worth of pixels; unless `cornerCovered`, its corner stays transparent.
inline void ExpectRendersA128Fixture(const char* key, bool cornerCovered) {
    SCOPED_TRACE(key);
    auto e = MakeLoaded(key);
    SetFrameWithKeyFrames(*e, 30, 3, "_Speed", ConstantKeyFrames(1.0, 4));
    const Image out = RenderRoot(*e, GradientFixture(), 128, 128);
    int opaque = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) opaque += out.at(x, y, 3) > 127;
    EXPECT_GT(opaque, 128 * 4);
    if (!cornerCovered) {
        EXPECT_EQ(out.at(0, 0, 3), 0);
    }
}

}  // namespace boxtest
