#pragma once
// ETLightStreakEffect: what the halo rays (10_2_0) and the speed lines (10_6_0) share on top of
// the second light base.
//
// Both draw a fan of thin streaks around the light point _Anchor1. The streak parameters (length,
// thickness, spread, opacity, seed and their random shares) never reach the material: the setters
// keep them in fields, and the member turns them on the CPU into one 4 x 4 record per streak,
// handed to the shader as the matrix array "_ParamData". A record, element (row, column):
//
//   row 0:  x0 (start x)   y0 (lower y)    x1 (end x)     y1 (upper y)      the rectangle
//   row 1:  cos a          sin(-a)         -a             angle (degrees)   the rotation about _Anchor1
//   row 2:  opacity        saturation      brightness B   0.4 over + 0.4
//   row 3:  offset         over (B > 1)    thickness      0
//
// The rectangle lies along +x beside the light point, centred on it in y; the shader turns it about
// _Anchor1 by the rotation of row 1.
#include <cstdint>
#include <map>
#include <string>

#include "effects/library/cat10_light/10_0_lightBase/ETEffect_10_0_1_lightBase.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class ETLightStreakEffect : public ETEffect_10_0_1_lightBase {
public:
    // Matched by property id. "_Rotation": only "_Rotation2" is written, the rotation record of
    // BuildRotateInfo(value, 0, clockwise); "_Brightness": kept in _ratioBright and passed on to the
    // light base; the thirteen streak keys (_Brightness0, the random shares, _Random, _Width,
    // _OpacityS, _Thickness, _Space, _Offset_A) are kept in their field only; the rest goes to the
    // light base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Seed" is kept in _seed only; the rest goes to the base form.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // (hue, saturation, value) in single precision; a colour with equal channels has no hue (the
    // division by a zero spread) and saturation 0; black gives (-1, 0, 0).
    static orvik::Vector3 RGBtoHSV(const orvik::Color& rgba);

    // The _Amount of the material held to 0 .. capacity (the size of the record array).
    static std::int32_t StreakCount(std::int32_t amount, std::int32_t capacity);

    // What one record is made from besides the fields.
    struct StreakInput {
        std::int32_t index = 0;    // i
        std::int32_t count = 1;    // n
        float random = 0;          // the streak's random value (0..1)
        float value = 0;           // val: the brightness before the clamp to 1
        float offset = 0;          // the start offset along the streak (formed by the member)
        orvik::Vector4 lightPoint; // _Anchor1
        float startOffset = 4;     // _Offset_R
        float saturation = 0;      // row 2, column 1
        float thickness = 0;       // row 3, column 2
    };
    // The record of one streak (see the table above).
    orvik::Matrix4x4 BuildStreakRecord(const StreakInput& in) const;

    // Builds the records of the streaks of this frame and writes them as "_ParamData" (each member
    // forms its own).
    virtual void PrepareEffectZone(std::int64_t nrfi) = 0;

    // The streak fields, fed by their parameters (single precision).
    float _ratioBright = 0.5f;   // _Brightness
    float _brightness0 = 0.5f;   // _Brightness0
    float _offseto = 0;          // _Offset_A
    float _length = 0;           // _Width
    float _think = 0;            // _Thickness
    float _space = 0;            // _Space
    float _opacity = 0;          // _OpacityS
    std::int32_t _seed = 0;      // _Seed
    float _randLength = 0;       // _RandomLength
    float _randThink = 0;        // _RandomThickness
    float _randBright = 0;       // _RandomBightness
    float _randSpace = 0;        // _RandomSpace
    float _randOpacity = 0;      // _RandomOpacity
    float _randOffset = 0;       // _RandomOffset
    float _rand = 0;             // _Random
    // The random values read so far, by key.
    std::map<std::int64_t, double> rValues;

protected:
    // What the opening of a frame leaves for the member's own closing.
    struct StreakFrame {
        TexturePtr layer;        // _InputTex
        RenderTexturePtr lines;  // the streaks on transparent, the layer's size; the caller releases it
        orvik::Vector4 center;   // _Anchor
        orvik::Vector4 farEnd;   // _Anchor2, after the light axis is computed
    };
    // The opening both members' DoBlit share: the effect zone, the streak temporary, the light axis
    // from _Anchor and, when the _Amount held to `capacity` draws any streak, the records
    // (PrepareEffectZone) and the streak pass (pass 1) into the temporary.
    StreakFrame DrawStreaks(std::int64_t rfi, std::int64_t nrfi, std::int32_t capacity);
};

}  // namespace ET
