// ETEffect_3_34_0_threshold: keeps what lies above "_Threshold" for a glow, by the hard cut: a pixel above the threshold is kept whole, any other becomes transparent black.
// With ORVIK_GLOW_KEEP_RAMP defined (3_34_1), by the ramp: (m - t) / (1 - t) of a pixel above the threshold t is kept (m its measure), so the glow fades in from the threshold.
// Measure by "_Mode" (0 the Rec. 601 luma, 1 the alpha) and the colour of what is kept by
// "_GlowColors" (0 the pixel, 1 the A&B ramp about "_MidPoint", 2 each channel mapped from
// "_ColorB" at 0 to "_ColorA" at 1): lib/glow.glsl.
#property _InputTex texture black
#property _Threshold float 0.6
#property _Mode int 0
#property _GlowColors int 0
#property _MidPoint float 0.5
#property _ColorA color 1 1 1 1
#property _ColorB color 0 0 0 1
#pass 0 blend=off
#include "lib/color.glsl"
#include "lib/glow.glsl"
#ifdef ORVIK_GLOW_KEEP_RAMP
#define ORVIK_GLOW_KEEP orvikGlowKeepRamp
#else
#define ORVIK_GLOW_KEEP orvikGlowKeepHard
#endif
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float m = orvikGlowMeasure(c, _Mode);
    fragColor = orvikGlowColour(c, m, _Threshold, ORVIK_GLOW_KEEP(m, _Threshold), _GlowColors, _MidPoint, _ColorA, _ColorB);
}
