// ETEffect_3_26_2_ae4ColorGradient: the four colours blended by their strengths over inverse
// squared distance to their points, mixed over _InputTex by _Intensity, the result laid over
// _InputTex at _Opacity (the class sets _Opacity 1 when a blend mode does the laying).
#property _InputTex texture black
#property _Position1 vector 0 1 0 0
#property _ColorA color 0 0.9529412 0.6156863 1
#property _DistanceA float 1
#property _Position2 vector 1 1 0 0
#property _ColorB color 1 0 0 1
#property _DistanceB float 1
#property _Position3 vector 1 0 0 0
#property _ColorC color 0.9686275 0.8588235 0 1
#property _DistanceC float 1
#property _Position4 vector 0 0 0 0
#property _ColorD color 0 0 1 1
#property _DistanceD float 1
#property _Intensity float 1
#property _Opacity float 1
#property _BlendMode int 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "four_colour.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec4 strengths = max(vec4(_DistanceA, _DistanceB, _DistanceC, _DistanceD), 0.0);
    vec4 g = orvikFourColour(v_uv, _RatioWtoH, _Position1.xy, _Position2.xy, _Position3.xy, _Position4.xy, _ColorA,
                             _ColorB, _ColorC, _ColorD, strengths);
    fragColor = mix(s, orvikFourColourMix(s, g, _Intensity), clamp(_Opacity, 0.0, 1.0));
}
