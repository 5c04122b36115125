// ETEffect_5_28_0_RadialRays: radial rays (radial_rays.glsl), one per draw. Pass 0 lays ray
// "_Rotation" (its direction), "_Size" (its length factor included), "_Thickness" and the hue
// shift and mix of "_ColorB" (x, w) over the light so far in "_InputTex"; pass 1 turns the light in
// "_InputTex" into the picture with "_Opacity".
#property _InputTex texture black
#property _InputTexBottom texture black
#property _Color color 1 1 1 1
#property _Offset vector 0 0 0 0
#property _Size float 1
#property _Stretch vector 1 1 0 0
#property _Angle float 0
#property _Opacity float 1
#property _Mode int 0
#property _Amount int 3
#property _Intensity float 1
#property _Transition float 0
#property _Thickness float 1
#property _Feather vector 0 0 0 0
#property _Random float 0
#property _Seed int 0
#property _RandomColor float 1
#property _RandomLength float 1
#property _RandomThickness float 1
#property _RandomSpace float 1
#property _Speed float 0
#property _Phase float 0
#property _Amplitude float 0.01
#property _Frequency float 0.9
#property _WaveSpeed float 0
#property _Evolution float 0
#property _Rotation float 0
#property _ColorB vector 0 1 1 0
#common
#include "radial_rays.glsl"
#pass 0 name=Ray blend=off
void main() {
    vec3 below = texture(_InputTex, v_uv).rgb;
    vec2 s = _Stretch.xy * _Size;
    float len = min(s.x, s.y);
    float delta = _Amount < 1 ? 0.0 : 2.0 * ORVIK_RAYS_PI / float(_Amount);
    vec2 place = orvikRaysPlace(orvikRaysPoint(v_uv, _Offset, _ScreenParams.x / _ScreenParams.y), s, len,
                                vec4(_Amplitude, _Frequency, _Evolution, 0.0));
    float cov = orvikRaysCoverage(place, len, _Rotation, delta, _Thickness, _Transition, _Intensity, _Feather);
    fragColor = vec4(orvikRaysOver(below, orvikRaysShifted(_Color, _ColorB.x, _ColorB.w), cov), 1.0);
}
#pass 1 name=Image blend=off
void main() { fragColor = orvikRaysImage(texture(_InputTex, v_uv).rgb, _Opacity); }
