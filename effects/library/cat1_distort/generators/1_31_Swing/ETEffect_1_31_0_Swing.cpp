#include "effects/library/cat1_distort/generators/1_31_Swing/ETEffect_1_31_0_Swing.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

std::string ETEffect_1_31_0_Swing::GetEffectDescription() { return "<1_31_0>[MX][多变换-摇摆Swing]"; }
std::int32_t ETEffect_1_31_0_Swing::GetVersion() { return 20221012; }

ETEffectParamList ETEffect_1_31_0_Swing::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Frequency", ETParamType::Double, "2.0", "频率", CreateSliderStyle(0.1, 16));
    AddParamDesc(list, "_Angle", ETParamType::Double, "-30.0", "角1", CreateSliderStyle(-180, 180));
    AddParamDesc(list, "_Angle1", ETParamType::Double, "30.0", "角2", CreateSliderStyle(-180, 180));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "相位", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Wave", ETParamType::Int, "0", "波形", CreateSliderStyle(0, 1));
    return list;
}

double ETEffect_1_31_0_Swing::calculateSinglFrameAngle(std::int32_t nrfi) {
    const double f = FindParam<double>("_Frequency", nrfi);
    const double ph = FindParam<double>("_Phase", nrfi);
    const double a1 = FindParam<double>("_Angle", nrfi);
    const double a2 = FindParam<double>("_Angle1", nrfi);
    const std::int32_t wave = FindParam<std::int32_t>("_Wave", nrfi);

    // Position in half swings, (t + 2q ph) / q with the half period q = 1 / (2 f), written without
    // the division so that a frequency of 0 holds the layer at its phase instead of giving NaN.
    // Without a frame rate (FPS 0 or less) no time passes: the layer stays at its phase too,
    // instead of the infinite frame time making the angle NaN.
    const double t = FPS() > 0 ? tpf() * static_cast<double>(nrfi) : 0.0;
    const double u = 2.0 * f * t + 2.0 * ph;
    const double mid = (a1 + a2) / 2.0;
    const double swing = a2 - mid;

    if (wave == 0) return mid + std::sin(u * std::numbers::pi / 2.0) * swing;
    if (wave == 1) {
        const double g = u - std::floor(u);
        const double h = std::fmod(std::floor(u), 4.0);
        if (h == 0.0) return mid + g * swing;
        if (h == 1.0) return a2 - g * swing;
        if (h == 2.0) return mid - g * swing;
        if (h == 3.0) return a1 + g * swing;
        return 0.0;
    }
    return 0.0;
}

void ETEffect_1_31_0_Swing::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    const double angle = calculateSinglFrameAngle(nrfi);
    std::map<std::string, std::shared_ptr<Record>> fresh;
    fresh.emplace("_Rotation", sptr::MakeRecord(ETVector4Entity(0.0, 0.0, angle, 0.0)));
    cacheOneFrameValue = std::move(fresh);
}

std::shared_ptr<ETEffect_1_31_0_Swing::Record> ETEffect_1_31_0_Swing::GetSptr(const std::string& type,
                                                                           std::int32_t /*nrfi*/) {
    const auto it = cacheOneFrameValue.find(type);
    return it == cacheOneFrameValue.end() ? nullptr : it->second;
}

ET_REGISTER_EFFECT(ETEffect_1_31_0_Swing);

}  // namespace ET
