// The iris at the layer's unexpanded size. Passes 0 to 3 as the iris on the second light base;
// pass 4: the accumulated ghosts _InputTex1 (drawn over the whole unexpanded layer) mapped into
// the layer's effect zone and limited to the layer _InputTex.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Number int 6
#property _Roundness float 0.0
#property _BlurSize float 0.0
#property _Anchor1 vector 0.5 0.5 0 0
#property _Scale2 float 0.25
#property _Stretch vector 1 1 0 0
#property _Rotation2 float 1.5707963
#property _Opacity2 float 1.0
#property _Brightness2 float 0.0
#property _Brightness float 0.5
#property _Hue float 0.0
#property _GlowColors color 1 1 1 1
#property _Type int 0
#property _Color color 0.49 0.57 0.70 1.0
#property _Density float 2.0
#property _Phase float 0.0
#property _VREffectZone vector 0 0 1 1
#pass 0 blend=off
#include "lensLight.glsl"
void main() {
    vec4 base = texture(_InputTex, v_uv);
    fragColor = lensLayerOnBlack(base);
}
#pass 1 blend=off
#include "iris.glsl"
void main() {
    fragColor = irisShapeTexel(v_uv, _Number, _Roundness, _BlurSize, _ScreenParams.xy, false);
}
#pass 2 blend=off
#include "iris.glsl"
void main() {
    vec4 acc = texture(_InputTex, v_uv);
    vec3 ghost = irisGhost(v_uv, _ScreenParams.xy, _InputTex1, _Anchor1, _Scale2, _Stretch, _Rotation2, _Opacity2,
                           _Brightness2, _Brightness, _Hue, _GlowColors.rgb * _GlowColors.a, _Type, _Color, _Density,
                           _Phase, _VREffectZone);
    fragColor = irisAddStraight(acc, ghost);
}
#pass 3 blend=off
#include "iris.glsl"
void main() {
    fragColor = irisShapeTexel(v_uv, _Number, _Roundness, _BlurSize, _ScreenParams.xy, true);
}
#pass 4 blend=off
#include "iris.glsl"
void main() {
    fragColor = irisOverLayer(v_uv, _InputTex, _InputTex1, _VREffectZone);
}
