/*
 * Builds the expected values that shape tests compare an effect against, both for its parameter
 * schema and for its draws. A test lists its parameter keys in order and supplies just the rows
 * that deviate; the lookup fills in the rest from a shared table. Separately, recorded draws are
 * flattened to short strings, so a whole render sequence can be compared as one vector. The
 * helpers keep no state between calls.
 */
#pragma once
// Test helpers of the 3D shapes: the standard rows of the later versions as the schema prints
// them, an expected schema from a key order plus differing rows, and recorded draw plans.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace shape3dtest {

using efftest::ParamSpec;
using efftest::Style;
using ET::ETParamType;

// Keys are unique here, which the lookup in SpecsOf relies on; labels are not, as "_Stretch" and
// "_Stretch1" share one. Row order has no effect on SpecsOf, whose result follows its own key
// list.
inline std::vector<ParamSpec> StandardSpecs() {
    const std::vector<std::pair<std::string, std::string>> types = {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"},
                                                                    {"深度", "3"},   {"法线", "4"},   {"贴图", "5"}};
    // List rows pass 0, 0 where slider rows put their limits, so that the items can follow.
    return {
        {"_InputTex", ETParamType::RetainInput, "null", ""},
        {"_Number", ETParamType::Int, "4", "边数", Style::Slider, 3, 12},
        {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
        {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Height", ETParamType::Double, "1", "高度", Style::Slider, 0.01, 10},
        {"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "旋转"},
        {"_Smooth", ETParamType::Double, "0.01", "平滑化", Style::Slider, 0.001, 1},
        {"_ColorA", ETParamType::Color, "RGBA(0.8, 0.2, 0.3, 1)", "模型颜色"},
        {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
        {"_Triangle", ETParamType::Double, "0", "挤压", Style::Slider, 0, 1},
        {"_Stretch1", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_Scale1", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        {"_Repeat", ETParamType::Int, "1", "拼贴方式", Style::List, 0, 0, {{"镜像", "0"}, {"平铺", "1"}, {"透明", "2"}}},
        {"_Type", ETParamType::Int, "2", "类型", Style::List, 0, 0, types},
        {"_ColorB", ETParamType::Color, "RGBA(1, 1, 1, 1)", "光源颜色"},
        {"_ColorC", ETParamType::Color, "RGBA(0.3, 0.3, 0.3, 1)", "环境光颜色"},
        {"_Rotation2", ETParamType::Vector4, "(15, 0, 0, 0)", "角度"},
        {"_Length", ETParamType::Double, "5", "距离", Style::Slider, 0.1, 10},
        {"_Strength", ETParamType::Double, "1", "强度", Style::Slider, 0, 5},
        {"_Mirror", ETParamType::Double, "8", "镜面反光", Style::Slider, 1, 20},
        {"_Intensity", ETParamType::Double, "0.5", "反光度", Style::Slider, 0, 1},
        {"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"},
        {"_Mode", ETParamType::Int, "1", "抗锯齿", Style::List, 0, 0, {{"关", "0"}, {"开", "1"}}},
        {"_Loop", ETParamType::Int, "50", "循环", Style::Slider, 50, 200},
    };
}

// The specs of `order`, each from `differing` when it has the key, else from the standard rows.
inline std::vector<ParamSpec> SpecsOf(const std::vector<std::string>& order, const std::vector<ParamSpec>& differing) {
    // Held in a local because `found` may point into it until the row is copied out.
    const auto standard = StandardSpecs();
    std::vector<ParamSpec> out;
    for (const auto& key : order) {
        const ParamSpec* found = nullptr;
        // No break, so the last of several differing rows with the same key wins.
        for (const auto& p : differing)
            if (key == p.key) found = &p;
        // The `!found` test gives a differing row precedence over the standard one.
        for (const auto& p : standard)
            if (!found && key == p.key) found = &p;
        // A mistyped key stops the test here instead of silently shortening the expected schema.
        if (!found) throw std::logic_error("no expected row for " + key);
        out.push_back(*found);
    }
    return out;
}

// The draws as "pass N->WxH" / "copy WxH->WxH", with "out" for the output.
inline std::vector<std::string> DrawPlan(const orvik::gpu::DrawRecorder& rec, const orvik::gpu::Texture* out) {
    // The output is recognised by identity, not size: a temporary as large as the output still
    // prints its dimensions.
    auto name = [&](const orvik::gpu::RecordedTexture& t) {
        return t.id == out ? std::string("out") : std::to_string(t.width) + "x" + std::to_string(t.height);
    };
    std::vector<std::string> plan;
    // Copies name both ends, passes just their target. Pass 0 into a 256x256 temporary, then a
    // copy to the output, gives "pass 0->256x256", "copy 256x256->out".
    for (const auto& d : rec.Draws())
        plan.push_back(d.isCopy() ? "copy " + name(d.source) + "->" + name(d.target)
                                  : "pass " + std::to_string(d.pass) + "->" + name(d.target));
    return plan;
}

}  // namespace shape3dtest
