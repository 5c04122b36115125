// The light sources' light shape at the light point _Anchor1: pass 0 a soft round glow, pass 1 a
// star core, pass 2 a halo ring, in _Color (_Type 0) or the spectrum (_Type 1, _Density, _Phase),
// scaled by _Brightness0; drawn on black (brightest channel as alpha). 10_3_2 compiles it with
// LIGHT_SOURCE_GAMMA and applies _GammaCorrection.
// The axis values a parent may leave unset, at their schema defaults (_Angle stored converted:
// 0 degrees is pi/2).
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Angle float 1.5707964
#property _Length float 0.5
#property _Distance float 0.0
#property _Offset vector 0 0 0 0
#property _PreviewSize vector 0 0 0 0
#property _Anchor1 vector 0.5 0.5 0 0
#property _VREffectZone vector 0 0 1 1
#property _TransformMatrix matrix
#property _Scale float 1.0
#property _Stretch vector 1 1 0 0
#property _Brightness0 float 1.0
#property _Type int 0
#property _Color color 0.49 0.57 0.70 1
#property _Density float 2.0
#property _Phase float 0.0
#property _GammaCorrection float 1.0
#common
#include "light_source.glsl"
#pass 0 name=Glow blend=off
void main() {
    vec2 q = lightSourceLocal(v_uv);
    fragColor = lightSourceColor(lightSourceGlow(q), length(q));
}
#pass 1 name=Star blend=off
void main() {
    vec2 q = lightSourceLocal(v_uv);
    fragColor = lightSourceColor(lightSourceStar(q), length(q));
}
#pass 2 name=Ring blend=off
void main() {
    vec2 q = lightSourceLocal(v_uv);
    fragColor = lightSourceColor(lightSourceRing(q), length(q));
}
