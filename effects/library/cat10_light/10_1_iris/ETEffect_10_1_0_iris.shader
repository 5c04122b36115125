// The first iris. Pass 0: the empty accumulation. Pass 1: the ghost shape (a polygon of _Number
// sides bent by _Roundness, softened by _BlurSize) into the square shape texture. Pass 2: the
// accumulation _InputTex plus one ghost of the shape _InputTex1 at _Anchor1, on black.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Number int 6
#property _Roundness float 0.2
#property _BlurSize float 0.0
#property _Anchor1 vector 0.5 0.5 0 0
#property _Scale2 float 0.25
#property _Stretch vector 1 1 0 0
#property _Rotation2 float 1.5707963
#property _Opacity2 float 1.0
#property _Brightness2 float 0.0
#property _Brightness float 1.0
#property _Type int 0
#property _Color color 0.49 0.57 0.70 1.0
#property _Density float 2.0
#property _Phase float 0.0
#property _VREffectZone vector 0 0 1 1
#pass 0 blend=off
void main() {
    // Nothing is accumulated yet: black.
    fragColor = vec4(0.0, 0.0, 0.0, 1.0);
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
                           _Brightness2, _Brightness, 0.0, vec3(1.0), _Type, _Color, _Density, _Phase, _VREffectZone);
    fragColor = irisAddOnBlack(acc, ghost);
}
