/*
 * Moves a layer by two noise samples taken along a time that grows by frequency times frame
 * duration. Reload first asks the helper whether the frame still has to be computed, then reads
 * the parameters, obtains the time from GetTime and stores new position and scale records. GetSptr
 * only looks records up. The helper's token ties records and times together: a new token drops
 * both, so the check must come before GetTime, or times from the old token would be used.
 */
#include "effects/library/cat1_distort/generators/1_13_mxWiggle/ETEffect_1_13_3_mxWiggle.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"
#include "platform/math/PerlinNoise.h"
#include "platform/runtime/SeededRandom.h"

namespace ET {

namespace {
// pi in single precision, widened: the offset of the second noise coordinate.
constexpr double kWiggleV3PiSingle = 3.1415927410125732;
constexpr float kWiggleV3DegreesToRadians = 0.017453292f;
}  // namespace

// ---- the token-guarded frame cache ------------------------------------------------------------

bool ETEffect_1_13_3_mxWiggle::MdSPTRHelper::IsReload(std::int32_t nrfi, const std::string& tokenGuid) {
    // The optional tells "no token yet" apart from an empty token, so a first call with an empty
    // string still falls through to the clearing below.
    if (_tokenGuid && *_tokenGuid == tokenGuid) return cache.find(nrfi) == cache.end();
    // Both caches go together, because the records were computed from these times. Records that a
    // caller still holds stay alive through their shared pointers.
    cache.clear();
    cacheTime.clear();
    _tokenGuid = tokenGuid;
    return true;
}

ETEffect_1_13_3_mxWiggle::RecordPtr ETEffect_1_13_3_mxWiggle::MdSPTRHelper::GetSptr(const std::string& type,
                                                                                    std::int32_t nrfi) const {
    // Uses find rather than operator[], since an empty entry created by a lookup would make
    // IsReload take the frame for computed.
    const auto frame = cache.find(nrfi);
    if (frame == cache.end()) return nullptr;
    const auto entry = frame->second.find(type);
    return entry == frame->second.end() ? nullptr : entry->second;
}

void ETEffect_1_13_3_mxWiggle::MdSPTRHelper::AddSptr(const std::string& type, std::int32_t nrfi, RecordPtr value) {
    auto& frame = cache[nrfi];
    // emplace leaves an existing key untouched, so the older record has to be erased first.
    // Holders of that record keep its old values.
    frame.erase(type);
    frame.emplace(type, std::move(value));
}

// ---- the effect -------------------------------------------------------------------------------

std::string ETEffect_1_13_3_mxWiggle::GetEffectDescription() { return "<1_13_3>[MX][多变换-自动摇动][20230308]"; }

std::int32_t ETEffect_1_13_3_mxWiggle::GetVersion() { return 20230308; }

ETEffectParamList ETEffect_1_13_3_mxWiggle::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.005", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "2", "频率", CreateSliderStyle(0, 30));
    AddParamDesc(list, "_Evolution", ETParamType::Double, "1.2", "演化", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_RandomLevel", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 500));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Loose", ETParamType::Double, "0", "松弛", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ScaleZ", ETParamType::Double, "0", "Z摇动", CreateSliderStyle(0, 0.5));
    return list;
}

double ETEffect_1_13_3_mxWiggle::GetTime(std::int32_t n) {
    // Must come before the cast: a negative n would turn into a huge index and the loop below
    // would try to fill up to it.
    if (n < 0) return 0.0;
    std::vector<double>& times = sptrHelper.cacheTime;
    const auto index = static_cast<std::size_t>(n);
    if (index < times.size()) return times[index];
    // Build upward one frame at a time from the highest cached frame (a loop: n is bounded only
    // by the length of the timeline). Reads return the current value, so one read serves every
    // step of this call.
    const double f = FindParam<double>("_Frequency", n);
    const double step = tpf();
    // An empty cache starts from time 0 at frame -1, so frame 0 already carries one step: with
    // frequency 2 at 30 fps, time(0) = 0.067 and time(4) = 0.333.
    double t = times.empty() ? 0.0 : times.back();
    while (times.size() <= index) {
        t = t + f * step;
        times.push_back(t);
    }
    return t;
}

void ETEffect_1_13_3_mxWiggle::Reload(std::int32_t nrfi, const std::string& tokenGuid) {
    // If a parameter read below throws, the frame has no records yet, so the next call under the
    // same token tries again.
    if (!sptrHelper.IsReload(nrfi, tokenGuid)) return;

    const double intensity = FindParam<double>("_Intensity", nrfi);
    // Read like the others (a mistyped value fails every reload); it acts only through GetTime.
    (void)FindParam<double>("_Frequency", nrfi);
    const double evolution = FindParam<double>("_Evolution", nrfi);
    const double rl = FindParam<double>("_RandomLevel", nrfi);
    const double degrees = FindParam<double>("_Angle", nrfi);
    const double loose = FindParam<double>("_Loose", nrfi);
    const double scaleZ = FindParam<double>("_ScaleZ", nrfi);

    // Both draws depend on the seed level alone, so they shift the noise path by a fixed amount
    // and only the time moves along it. Level 0.5 gives seed 500.
    orvik::SeededRandom random(static_cast<std::int32_t>(rl * 1000.0));
    const double r1 = random.NextDouble();
    const double r2 = random.NextDouble();
    const double time = GetTime(nrfi);

    const float px = static_cast<float>(r1 + (evolution + time));
    const float py = static_cast<float>(r2 + (evolution + time + kWiggleV3PiSingle));
    // Swapping the coordinates gives a second sample from the same pair. A noise value of 0.5
    // means no displacement on that axis.
    const float nx = 0.5f - orvik::PerlinNoise(px, py);
    const float ny = 0.5f - orvik::PerlinNoise(py, px);

    // "_Loose" opens the second axis; at 0 the layer moves along one line.
    const float vx = static_cast<float>(intensity * nx);
    const float vy = static_cast<float>(loose * (intensity * ny));
    const float theta = static_cast<float>(degrees) * kWiggleV3DegreesToRadians;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    // A plain rotation: at _Loose 0, vy is 0 and the point is vx (cos, sin), so the angle counts
    // from the x axis.
    const float x = vx * c - vy * s;
    const float y = vx * s + vy * c;
    sptrHelper.AddSptr("_Position", nrfi, sptr::MakeRecord(ETVector4Entity(x, y, 0.0, 0.0)));

    // ny counts in full here, even when _Loose 0 removes it from the position.
    const float noiseSum = nx + ny;
    const double scale = 1.0 + scaleZ * static_cast<double>(noiseSum) * 0.5;
    sptrHelper.AddSptr("_Scale", nrfi, sptr::MakeRecord(ETVector4Entity(scale, scale, scale, scale)));
}

ETEffect_1_13_3_mxWiggle::RecordPtr ETEffect_1_13_3_mxWiggle::GetSptr(const std::string& type, std::int32_t nrfi) {
    if (type != "_Position" && type != "_Scale") return nullptr;
    return sptrHelper.GetSptr(type, nrfi);
}

ETRenderStatus ETEffect_1_13_3_mxWiggle::DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr&, std::int32_t,
                                                const ExtProducer&) {
    throw std::runtime_error("多变换效果，不能使用DoBlit");
}

ET_REGISTER_EFFECT(ETEffect_1_13_3_mxWiggle);

// The same program as 1_13_2's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_13_3_mxWiggle, "ETEffect_1_13_2_mxWiggle");

}  // namespace ET
