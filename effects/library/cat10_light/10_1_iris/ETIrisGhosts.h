#pragma once
// What the iris ghosts share: the seeded random row (rValues, GetrValue), the size and roundness of
// the ghost shape, and, for the irises on the second light base (10_1_1, 10_1_2 and the mesh
// version), the opening of the render and the parameters of one ghost.
//
// A row of ghosts starts at the light point and steps along the light axis toward the centre and
// past it. Each ghost takes one random value v of its index and the seed; from it come its size,
// rotation, opacity, brightness, hue and the length of the step to the next ghost.
#include <cstdint>
#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat10_light/10_0_lightBase/ETEffect_10_0_1_lightBase.h"
#include "platform/math/Vector.h"

namespace ET {

// The random value of each ghost: the key i + seed x 100 of the engine's noise table, read once
// and kept for the life of the effect, so a seed gives the same row on every frame.
class ETIrisRandomRow {
public:
    double GetrValue(std::int32_t i, std::int32_t seed);

    std::map<std::int32_t, double> rValues;
};

namespace iris {

// The roundness the shape pass draws with, and that pass: r + 0.01 for 0 <= r < 0.01, r from 0.01
// up (pass 1); for a negative r half of it, taken 0.01 further when the half is smaller than 0.01
// (pass 3).
struct ShapeRoundness {
    double value;
    std::int32_t pass;
};
ShapeRoundness RoundnessOfShape(double r);

// The side of the square shape texture on the layer's canvas: zoneWidth x (min(w, h) / (4 / S)),
// truncated; at least 1 pixel (a size of 0, e.g. with S 0, cannot be drawn into).
std::int32_t ShapeSideOnCanvas(float zoneWidth, std::int32_t w, std::int32_t h, float scale);
// The side at the layer's unexpanded size (W, H): min(W, H) / clamp(ceil(4 / S), 4, 10),
// truncated; at least 1 pixel.
std::int32_t ShapeSideAtRenderSize(std::int32_t W, std::int32_t H, float scale);

// The numbers a ghost takes from its random value v: a = 0.8 v, b = 2 v, c = b - 1 (single
// precision).
struct GhostRandom {
    float v, a, b, c;
};
GhostRandom GhostRandomOf(double v);

// The step from a ghost to the next: Sp x len x (rSp x ((1 - b) x 2) + 1).
float GhostStep(float spread, float length, float randomSpread, float b);

// The defaults of the ghost rows that follow the light base's rows in an iris schema.
struct GhostRowDefaults {
    const char* amount;
    const char* spread;
    const char* number;
    const char* roundness;
    const char* blurSize;
    const char* style;
    const char* seed;
    const char* randomBrightness;
    const char* randomSize;
    const char* randomSpread;
    const char* randomAngle;
    const char* randomOpacity;
};
// Appends the ghost rows. The first iris (onFirstBase) has its own _Brightness0 row after
// _Number, a roundness from 0.0001 and no _RandomColor; the others take _Brightness0 from their
// base, a roundness from -1 and end with _RandomColor.
void AppendGhostRows(ETEffectParamList& list, const GhostRowDefaults& d, bool onFirstBase);

// The unit direction from E to C over all four components, or zero when they (nearly) meet.
orvik::Vector4 AxisDirection(const orvik::Vector4& C, const orvik::Vector4& E);

// The direction and the length the row steps by: along the axis with |length|, or, lined up
// horizontally (_Style not 0), along x with the length |C.x - E.x| (no direction when C.x = E.x).
struct RowAxis {
    orvik::Vector4 direction;
    float length;
};
RowAxis RowAxisOf(const orvik::Vector4& C, const orvik::Vector4& E, float length, bool horizontal);

// The place of the next ghost: p + d x step over all four components.
orvik::Vector4 NextGhost(const orvik::Vector4& p, const orvik::Vector4& d, float step);

}  // namespace iris

// The irises on the second light base: the opening of their render (the light axis, the ghost
// shape drawn into its texture, the parameters read once) and the parameters of one ghost.
class ETIrisGhostsOnLightBase : public ETEffect_10_0_1_lightBase, public ETIrisRandomRow {
public:
    ETIrisGhostsOnLightBase() = default;

protected:
    // What the ghost loop and the closing steps need.
    struct Opening {
        orvik::Vector4 center;     // C, the _Anchor read first
        orvik::Vector4 light;      // P0, the light point: the first ghost
        orvik::Vector4 farEnd;     // E, the far end of the axis
        orvik::Vector4 direction;  // d, along which the ghosts step
        float length = 0;          // len
        TexturePtr layer;          // I
        float scale = 0;           // S
        float zoneWidth = 1;       // Zw
        RenderTexturePtr shape;    // G
        orvik::Vector4 stretch;    // St
        float spread = 0;          // Sp
        std::int32_t amount = 0;   // A
        float rotation = 0, opacity = 0, brightness0 = 0;
        float randomSpread = 0, randomBrightness = 0, randomSize = 0, randomAngle = 0, randomOpacity = 0,
              randomColor = 0;
        std::int32_t seed = 0;
    };

    // The effect zone, the axis, the ghost shape G (its side from the layer's canvas, or from the
    // unexpanded render size (renderW, renderH) when atRenderSize) drawn with the rewritten
    // roundness, _InputTex1 = G, the row's direction and length by _Style, and the parameters the
    // loop reads.
    Opening OpenGhostRow(std::int64_t rfi, std::int64_t nrfi, bool atRenderSize, std::int32_t renderW,
                         std::int32_t renderH);

    // The parameters of ghost i at p, with the dynamic triggering at p; the ghost's size is
    // multiplied by the zone width when sizeInZone. Returns the ghost's random numbers.
    iris::GhostRandom SetGhost(const Opening& o, std::int32_t i, const orvik::Vector4& p, bool sizeInZone);

    // The working size of the row at the layer's unexpanded render size: oriRenderSize of the
    // expand-size record, or the layer's own size when the layer has no record.
    orvik::Vector2Int RenderSizeOf(const TexturePtr& layer) const;
};

}  // namespace ET
