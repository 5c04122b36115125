/*
 * Keeps the streak parameters on the CPU, turns them into one matrix per streak and runs the
 * opening of a frame for the derived effects. The setters fill the fields, DrawStreaks calls the
 * derived PrepareEffectZone, and that can build its matrices with BuildStreakRecord from those
 * fields. The matrices have to be in the material before pass 1 draws.
 */
#include "effects/library/cat10_light/ETLightStreaks.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETEffectRVAdapter.h"

namespace ET {

void ETLightStreakEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    const float v = static_cast<float>(value);
    if (shaderID == F::P_Rotation) {
        SetupVector4Value(F::S_Rotation2, F::P_Rotation2, ETEffectRVAdapter::BuildRotateInfo(v, 0, true));
        return;
    }
    if (shaderID == F::P_Brightness) {
        _ratioBright = v;
        ETEffect_10_0_1_lightBase::SetupDoubleValue(key, shaderID, value);
        return;
    }
    float* field = nullptr;
    if (shaderID == F::P_Brightness0) field = &_brightness0;
    else if (shaderID == F::P_RandomLength) field = &_randLength;
    else if (shaderID == F::P_RandomThickness) field = &_randThink;
    else if (shaderID == F::P_RandomBightness) field = &_randBright;
    else if (shaderID == F::P_RandomSpace) field = &_randSpace;
    else if (shaderID == F::P_RandomOpacity) field = &_randOpacity;
    else if (shaderID == F::P_RandomOffset) field = &_randOffset;
    else if (shaderID == F::P_Random) field = &_rand;
    else if (shaderID == F::P_Width) field = &_length;
    else if (shaderID == F::P_OpacityS) field = &_opacity;
    else if (shaderID == F::P_Thickness) field = &_think;
    else if (shaderID == F::P_Space) field = &_space;
    else if (shaderID == F::P_Offset_A) field = &_offseto;
    // A matched key stops here, so the material keeps its old value and only the field changes.
    if (field) {
        *field = v;
        return;
    }
    ETEffect_10_0_1_lightBase::SetupDoubleValue(key, shaderID, value);
}

void ETLightStreakEffect::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == ETShaderFactory::P_Seed) {
        _seed = value;
        return;
    }
    ETEffect_10_0_1_lightBase::SetupIntegerValue(key, shaderID, value);
}

orvik::Vector3 ETLightStreakEffect::RGBtoHSV(const orvik::Color& rgba) {
    const float r = rgba.r, g = rgba.g, b = rgba.b;
    const float mn = std::min({r, g, b});
    const float mx = std::max({r, g, b});
    const float delta = mx - mn;
    float h;
    // Ties go to the first matching branch: yellow (1, 1, 0) counts as red and gives (1 - 0) / 1 *
    // 60 = 60.
    if (std::fabs(r - mx) < 0.001f) {
        h = (g - b) / delta * 60.0f;
    } else if (std::fabs(g - mx) < 0.001f) {
        h = ((b - r) / delta + 2.0f) * 60.0f;
    } else {
        h = ((r - g) / delta + 4.0f) * 60.0f;
    }
    // A grey's 0 / 0 hue is NaN, which fails this comparison and is returned as it is. For (1, 0,
    // 0.5) the hue is -30 and becomes 330.
    if (h < 0) h += 360.0f;
    if (mx != 0.0f) return {h, delta / mx, mx};
    return {-1.0f, 0.0f, mx};
}

std::int32_t ETLightStreakEffect::StreakCount(std::int32_t amount, std::int32_t capacity) {
    return std::clamp(amount, 0, capacity);
}

orvik::Matrix4x4 ETLightStreakEffect::BuildStreakRecord(const StreakInput& in) const {
    const float h = in.random;
    // One random value drives spread, brightness, length, thickness and opacity, so these vary
    // together within a streak.
    const float r2 = _rand * h;
    // Splits the value at 1: 1.5 gives brightness 1 and over 0.5, which makes row 2, column 3
    // equal 0.6.
    const float over = std::max(0.0f, in.value - 1.0f);
    const float brightness = std::min(1.0f, in.value) * (1.0f - _rand * h * _randBright);
    // Even spacing plus a random swing of up to _space either way. With 12 streaks, index 3,
    // random 0.75, _space 100 and both shares 1, this is 50 - 90 = -40 degrees. The count must not
    // be 0.
    const float angle =
        _randSpace * (_rand * ((2.0f * h - 1.0f) * _space)) - (360.0f / static_cast<float>(in.count)) * static_cast<float>(in.index);
    const orvik::Vector4 rotation = ETEffectRVAdapter::BuildRotateInfo(angle, -90.0f, true);
    const float opacity = _opacity * (1.0f - _randOpacity * r2);
    const float x0 = in.lightPoint.x + in.offset;
    const float x1 = x0 + _length * 0.5f * brightness * (1.0f - r2 * _randLength);
    // A larger start offset thins the streak: offset 4, _think 2, full brightness and no
    // randomness give 1/12. Half of it goes below the light point, which keeps the rectangle
    // centred.
    const float th = brightness * (1.0f / (in.startOffset * 3.0f)) * (_think * 0.5f) * (1.0f - r2 * _randThink);
    const float y0 = in.lightPoint.y - th * 0.5f;
    const float y1 = y0 + th;

    orvik::Matrix4x4 m;
    m(0, 0) = x0;
    m(0, 1) = y0;
    m(0, 2) = x1;
    m(0, 3) = y1;
    m(1, 0) = rotation.x;
    m(1, 1) = rotation.y;
    m(1, 2) = rotation.z;
    m(1, 3) = rotation.w;
    m(2, 0) = opacity;
    m(2, 1) = in.saturation;
    m(2, 2) = brightness;
    m(2, 3) = 0.4f * over + 0.4f;
    m(3, 0) = in.offset;
    m(3, 1) = over;
    m(3, 2) = in.thickness;
    m(3, 3) = 0.0f;
    return m;
}

ETLightStreakEffect::StreakFrame ETLightStreakEffect::DrawStreaks(std::int64_t rfi, std::int64_t nrfi,
                                                                 std::int32_t capacity) {
    using F = ETShaderFactory;
    prepareEffectZoneInfo(nrfi, false, adaptScale);

    const std::int32_t n = StreakCount(GetMatInteger(F::P_Amount), capacity);
    StreakFrame frame;
    frame.layer = GetMatTexture(F::P_InputTex);
    // Cleared because with no streaks nothing is drawn into it, and the caller still receives it
    // as an empty picture.
    frame.lines = GetTemporary(frame.layer->width(), frame.layer->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                               RenderTextureReadWrite::Default, 1, true);

    frame.center = GetMatVector(F::P_Anchor);
    calculateLightSource(frame.center);
    frame.farEnd = GetMatVector(F::P_Anchor2);

    if (n > 0) {
        PrepareEffectZone(nrfi);
        // The qualified call runs the base draw directly; a virtual call would enter the derived
        // DoBlit again.
        ETEffect::DoBlit(rfi, nrfi, frame.lines, 1);
    }
    return frame;
}

}  // namespace ET
