// ETEffect_3_25_0_mx4ColorGradient: the four colours blended by inverse squared distance to their
// points, mixed over transparent black by _Intensity.
#property _Position1 vector 0 0.65 0 0
#property _ColorA color 1 0 0 1
#property _Position2 vector 0.1 0.79 0 0
#property _ColorB color 0.9528302 0.3664561 0.3101193 1
#property _Position3 vector 0 1 0 0
#property _ColorC color 0 1 0.5174835 1
#property _Position4 vector 0.33 0.36 0 0
#property _ColorD color 0 0 0 1
#property _Intensity float 1
#property _RatioWtoH float 1
#pass 0 blend=off
#include "four_colour.glsl"
void main() {
    vec4 g = orvikFourColour(v_uv, _RatioWtoH, _Position1.xy, _Position2.xy, _Position3.xy, _Position4.xy, _ColorA,
                             _ColorB, _ColorC, _ColorD, vec4(1.0));
    fragColor = orvikFourColourMix(vec4(0.0), g, _Intensity);
}
