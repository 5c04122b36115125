/*
 * Builds the parameter lists of the four-colour effects and draws both of their versions. In the
 * adapter, point sliders collect in its own material, while colours, textures and the doubles the
 * child claims go straight to the child. At draw time the adapter assembles four vectors, hands
 * them over and calls the child's DoBlit. ETFourColourGradient moves its points into the enlarged
 * canvas and sets the aspect before it runs the inherited pass, so the shader reads the updated
 * values.
 */
#include "effects/library/cat3_colour/ETFourColourGradient.h"

#include <array>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace four_colour {

namespace {

using F = ETShaderFactory;

struct PointKeys {
    const char* position;
    ETShaderPropertyId positionId;
    ETShaderPropertyId xId;
    ETShaderPropertyId yId;
};

// Element i here and kPoints[i] describe the same point, since PointParameters indexes both with
// one i; keep the two orders in step.
const std::array<PointKeys, 4>& Points() {
    static const std::array<PointKeys, 4> points{{
        {"_Position1", F::P_Position1, F::P_Position1X, F::P_Position1Y},
        {"_Position2", F::P_Position2, F::P_Position2X, F::P_Position2Y},
        {"_Position3", F::P_Position3, F::P_Position3X, F::P_Position3Y},
        {"_Position4", F::P_Position4, F::P_Position4X, F::P_Position4Y},
    }};
    return points;
}

// The defaults and labels of one point in each schema.
struct PointSchema {
    const char* vector;      // version 0: "_PositionN" default
    const char* vectorLabel;
    const char* x;           // version 1: "_PositionNX" and "_PositionNY" defaults
    const char* y;
    const char* colourKey;
    const char* colour;
    const char* colourLabel;
    const char* radiusKey;
    const char* radiusLabel;
};

// The version 1 defaults put the points on the corners (0, 1), (1, 1), (1, 0) and (0, 0), unlike
// the version 0 vectors.
const PointSchema kPoints[4] = {
    {"0, 0.65, 0, 0", "点 1", "0", "1", "_ColorA", "1, 0, 0, 1", "颜色 1", "_RadiusA", "半径 1"},
    {"0.1, 0.79, 0, 0", "点 2", "1", "1", "_ColorB", "0.9528302, 0.3664561, 0.3101193, 1", "颜色 2", "_RadiusB",
     "半径 2"},
    {"0, 1, 0, 0", "点 3", "1", "0", "_ColorC", "0, 1, 0.5174835, 1", "颜色 3", "_RadiusC", "半径 3"},
    {"0.33, 0.36, 0, 0", "点 4", "0", "0", "_ColorD", "0, 0, 0, 1", "颜色 4", "_RadiusD", "半径 4"},
};

// i counts from 0 and the keys from 1, so i = 0 gives "_Position1X" and "_Position1Y". The range
// -2.5 to 3.5 lets a point lie well outside the 0 to 1 picture.
void AddSliderPoint(ETEffectParamList& list, int i) {
    const std::string n = std::to_string(i + 1);
    ETEffect::AddParamDesc(list, "_Position" + n + "X", ETParamType::Double, kPoints[i].x, "点" + n + "的X",
                           ETEffect::CreateSliderStyle(-2.5, 3.5));
    ETEffect::AddParamDesc(list, "_Position" + n + "Y", ETParamType::Double, kPoints[i].y, "点" + n + "的Y",
                           ETEffect::CreateSliderStyle(-2.5, 3.5));
}

void AddColour(ETEffectParamList& list, int i) {
    ETEffect::AddParamDesc(list, kPoints[i].colourKey, ETParamType::Color, kPoints[i].colour, kPoints[i].colourLabel);
}

void AddRadius(ETEffectParamList& list, int i) {
    ETEffect::AddParamDesc(list, kPoints[i].radiusKey, ETParamType::Double, "1", kPoints[i].radiusLabel,
                           ETEffect::CreateSliderStyle(0, 2));
}

void AddInput(ETEffectParamList& list) { ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材"); }

void AddIntensity(ETEffectParamList& list, double max) {
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "混合", ETEffect::CreateSliderStyle(0, max));
}

}  // namespace

// Points move towards the centre as the canvas grows: with an expanded size twice the original, x
// = 0 becomes 0.5 - 0.5 / 2 = 0.25 and x = 1 becomes 0.75. The result overwrites the property it
// was read from, so each call maps whatever the material holds at that moment.
void MapPointsIntoCanvas(ETEffect& effect) {
    const std::shared_ptr<Modrel::MdExpandSizeEntity> expand = effect.ExpandSize();
    if (!expand) return;
    for (const PointKeys& p : Points()) {
        const orvik::Vector4 v = effect.GetMatVector(p.positionId);
        const orvik::Vector2 mapped = Modrel::MdExpandSizeEntity::算法_计算点位_左上为0_右下为1(
            {v.x, v.y}, expand->expandedSize, expand->oriRenderSize);
        effect.SetupVector4Value(p.position, p.positionId, {mapped.x, mapped.y, v.z, v.w});
    }
}

// The casts keep the fraction: 1920 by 1080 gives about 1.78, where whole-number division would
// give 1. The height must not be 0.
void SetAspect(ETEffect& effect, const ETEffect::RenderTexturePtr& output) {
    effect.SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                            static_cast<double>(output->width()) / static_cast<double>(output->height()));
}

ETEffectParamList PointParameters(bool withInput, bool withRadii) {
    ETEffectParamList list;
    if (withInput) AddInput(list);
    for (int i = 0; i < 4; ++i) {
        ETEffect::AddParamDesc(list, Points()[static_cast<size_t>(i)].position, ETParamType::Vector4, kPoints[i].vector,
                               kPoints[i].vectorLabel);
        AddColour(list, i);
        if (withRadii) AddRadius(list, i);
    }
    AddIntensity(list, 2);
    return list;
}

ETEffectParamList SunlightSliderParameters() {
    ETEffectParamList list;
    for (int i = 0; i < 4; ++i) {
        AddSliderPoint(list, i);
        AddColour(list, i);
        AddRadius(list, i);
    }
    AddIntensity(list, 2);
    return list;
}

ETEffectParamList GradientSliderParameters(bool withLevel, double intensityMax) {
    ETEffectParamList list;
    AddInput(list);
    if (withLevel)
        ETEffect::AddParamDesc(list, "_Level", ETParamType::Double, "2", "色调分离数", ETEffect::CreateSliderStyle(2, 32));
    for (int i = 0; i < 4; ++i) {
        AddColour(list, i);
        AddSliderPoint(list, i);
    }
    AddIntensity(list, intensityMax);
    return list;
}

}  // namespace four_colour

ETRenderStatus ETFourColourGradient::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t passIndex, const ExtProducer& ext) {
    four_colour::MapPointsIntoCanvas(*this);
    four_colour::SetAspect(*this, output);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

void ETFourColourAdapter::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                             const std::string& name) {
    DrawingChild()->SetupUrlInputValue(key, shaderID, value, name);
}

void ETFourColourAdapter::SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) {
    DrawingChild()->SetupColorValue(key, shaderID, value);
}

// ChildTakesDouble must not claim the "_PositionNX" and "_PositionNY" ids: DoBlit reads them back
// from this material, and a value sent to the child would not reach the points.
void ETFourColourAdapter::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (ChildTakesDouble(shaderID))
        DrawingChild()->SetupDoubleValue(key, shaderID, value);
    else
        ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETFourColourAdapter::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t passIndex, const ExtProducer& ext) {
    // DrawingChild must give the same object here as in the setters, or the colours, textures and
    // doubles already forwarded would be missing from the draw.
    const std::shared_ptr<ETEffect> child = DrawingChild();
    // Handing over the slider values on each draw replaces the vectors the child mapped in place
    // last time, so its mapping starts from unmapped points again.
    for (const four_colour::PointKeys& p : four_colour::Points())
        child->SetupVector4Value(p.position, p.positionId, {GetMatFloat(p.xId), GetMatFloat(p.yId), 0, 0});
    return child->DoBlit(rfi, nrfi, output, passIndex, ext);
}

}  // namespace ET
