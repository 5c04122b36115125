// ETEffect_5_4_0_linearColorKey: the linear colour key (linear_key.glsl). d is the distance of
// the input from "_Color" by the measure "_Type" (RGB, luma, average, R, G, B); the kept share is
// 0 up to "_ColorTolerance" and rises linearly to 1 over "_Fade"; "_Invert" 1 inverts it.
// "_Mode" 0: the input with its alpha times the kept share; 1: the mask alone (the kept share
// times the input's alpha, opaque grey); 2: the input with the keyed-out share covered by
// "_ColorA" at its alpha (quick mask).
#property _InputTex texture black
#property _Color color 1 0 0 1
#property _ColorTolerance float 0.01
#property _Fade float 0.001
#property _Invert int 0
#property _Type int 0
#property _Mode int 0
#property _ColorA color 1 0 0 0.5
#pass 0 blend=off
#include "linear_key.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    float keep = orvikLinearKeyKeep(orvikLinearKeyDistance(src.rgb, _Color.rgb, _Type), _ColorTolerance, _Fade);
    if (_Invert == 1) keep = 1.0 - keep;
    if (_Mode == 1) {
        fragColor = vec4(vec3(keep * src.a), 1.0);
    } else if (_Mode == 2) {
        fragColor = vec4(mix(src.rgb, _ColorA.rgb, _ColorA.a * (1.0 - keep)), src.a);
    } else {
        fragColor = vec4(src.rgb, src.a * keep);
    }
}
