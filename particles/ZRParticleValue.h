#pragma once
// The JSON value records of particle keys and their conversion into the simulation's value
// forms (platform/particles/ParticleValues.h).
//
// A particle key's text is a ZRParticleValue record {"valueType", "value"} whose "value" is JSON
// text itself: one ZRParticleMinMaxValue object for Float, Double and Int; an array of them (x, y,
// z) for Vector3; an array of ZRParticleColorKey for ColorKey; an array of ZRParticleAlphaKey for
// AlhpaKey. Fields missing from a JSON text keep their defaults (empty text, 0, absent arrays);
// text fields also take a JSON number (its text) and null. A field of another JSON kind, or a text
// that is not JSON, fails as the reader reports it.
//
// Lifetime curves (the curve texts of a min-max value) are host curve JSON over the particle's
// normalised age 0..1. A curve whose keys stop short of one end is padded there with a flat key
// (see ToAnimationCurve); outside its keys a converted curve holds its end values, so a curve with
// keys at 0.2 and 0.8 keeps the 0.8 value to the end of life rather than starting over.
//
// Plain values, read from text on use; nothing is cached.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "particles/ZRParticleValueTypes.h"
#include "platform/math/Color.h"
#include "platform/particles/ParticleValues.h"

// A colour key: "color" is a text holding a JSON colour object {"r", "g", "b", "a"} (0..1).
struct ZRParticleColorKey {
    std::string color;
    float time = 0.0f;

    // The simulation's colour key: the colour read from the text, and the time. A colour text that
    // is not such an object fails as the JSON reader reports it.
    orvik::particles::GradientColorKey ToColorKey() const;
};

struct ZRParticleAlphaKey {
    float alpha = 0.0f;
    float time = 0.0f;

    orvik::particles::GradientAlphaKey ToAlphaKey() const;
};

struct ZRParticleGradient {
    std::optional<std::vector<ZRParticleColorKey>> colorKeys;
    std::optional<std::vector<ZRParticleAlphaKey>> alphaKeys;
    std::int32_t mode = 0;  // ZRParticleBlendMode

    // The keys in order and the blend mode. Fails (std::invalid_argument) when either key array
    // is absent.
    orvik::particles::Gradient ToGradient() const;
};

struct ZRParticleMinMaxValue {
    std::string valueMax;
    std::string valueMin;
    std::string curveMax;
    std::string curveMin;
    std::string value;
    std::string curve;
    float curveMultiplier = 0.0f;
    std::int32_t mode = 0;  // ZRParticleValueMode

    // The record read from JSON text; a failure is a ZRParticleInvalidCastError with the message
    // name + " ZRParticleMinMaxValue类型转换错误 \n " + the reader's message + " \n 原始字符串" +
    // text + " \n".
    static ZRParticleMinMaxValue Parse(std::string_view text, std::string_view name);
    // Mode Constant holding the number as text.
    static ZRParticleMinMaxValue FromFloat(float value);
    // Mode Constant holding the text when it reads as a number; otherwise a
    // ZRParticleInvalidCastError whose message is the text.
    static ZRParticleMinMaxValue FromText(std::string_view text);

    // The simulation's min-max curve by mode: Constant "value"; Curve "curve" x "curveMultiplier";
    // TwoCurves "curveMin" .. "curveMax" x "curveMultiplier"; TwoConstants "valueMin" .. "valueMax".
    // The three curve texts are converted first whatever the mode. Any other mode fails with
    // std::out_of_range.
    orvik::particles::MinMaxCurve ToMinMaxCurve() const;

    // A lifetime curve from host curve JSON; none for an empty text. Padded at one end at most: a
    // first key after 0 gets a key at 0 in front, otherwise a last key before 1 gets a key at 1
    // behind; the pad has its neighbour's value, tangents 0 and weights 0.33, and the neighbour is
    // made flat on that side (tangent 0, weight 0.33). Keys are weighted on both sides; the curve
    // holds its end values before and after its keys.
    static std::optional<orvik::particles::AnimationCurve> ToAnimationCurve(std::string_view curveText);

    std::string ToJson() const;
};

struct ZRParticleMinMaxGradientValue {
    std::optional<ZRParticleGradient> gradientMin;
    std::optional<ZRParticleGradient> gradientMax;
    std::string colorMin;
    std::string colorMax;
    std::string color;
    std::optional<ZRParticleGradient> gradient;
    std::int32_t mode = 0;  // ZRParticleGradientMode

    // The record read from JSON text (failures as the reader reports them).
    static ZRParticleMinMaxGradientValue Parse(std::string_view text);
    // The mode taken over; the three colours read as hexadecimal colour texts and the three
    // gradients converted whatever the mode, so each gradient must be present with both key arrays.
    orvik::particles::MinMaxGradient ToMinMaxGradient() const;

    std::string ToJson() const;
};

class ZRIParticleValue {
public:
    virtual ~ZRIParticleValue() = default;
    virtual ZRParticleValueType GetValueType() const = 0;
    virtual const std::string& GetValue() const = 0;
};

struct ZRParticleValue : ZRIParticleValue {
    ZRParticleValueType valueType = ZRParticleValueType::Float;
    std::string value;

    ZRParticleValueType GetValueType() const override { return valueType; }
    const std::string& GetValue() const override { return value; }

    // The record read from JSON text; a failure is a ZRParticleInvalidCastError with the message
    // name + " ZRParticleValue类型转换错误 \n " + the reader's message + " \n 原始字符串" + text + " \n".
    static ZRParticleValue Parse(std::string_view text, std::string_view name);

    // Float, Double, Int: the one min-max value of the text. Vector3: always three, element i of
    // the text's array or its last element when shorter (an empty array fails). Any other type
    // fails with ZRParticleNotImplementedError "未处理的数据类型: <type name>".
    std::vector<ZRParticleMinMaxValue> GetMinMaxValues() const;
    // The keys of a ColorKey (respectively AlhpaKey) value, in order; another value type fails
    // with a ZRParticleInvalidCastError without message.
    std::vector<orvik::particles::GradientColorKey> GetColorKeys() const;
    std::vector<orvik::particles::GradientAlphaKey> GetAlphaKeys() const;

    std::string ToJson() const;
};
