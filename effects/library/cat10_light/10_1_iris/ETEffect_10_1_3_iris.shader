// The iris with its ghosts drawn as meshes. Pass 0 is the family's layer on black (this key's
// render does not draw it; passes are numbered from 0). Passes 1 and 3 draw the ghost shape as the
// phone iris does. Pass 2 is drawn once per ghost through a quad that covers the accumulation
// texture (the mesh camera's view of the plane z = 0) and adds that one ghost of _InputTex1 at
// _Anchor1 with _Scale2, _Stretch, _Rotation2, _Opacity2, _Brightness2 and _Hue onto what the
// texture holds (additive blending, premultiplied on transparent black); the ghost is placed by
// the fragment's own position in the texture, so the quads' small depth offsets do not move it.
// Pass 4: the summed ghosts _InputTex1, as straight alpha, mapped into the layer's effect zone and
// limited to the layer _InputTex.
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
    fragColor = lensLayerOnBlack(texture(_InputTex, v_uv));
}
#pass 1 blend=off
#include "iris.glsl"
void main() {
    fragColor = irisShapeTexel(v_uv, _Number, _Roundness, _BlurSize, _ScreenParams.xy, false);
}
#pass 2 blend=add
#include "iris.glsl"
void main() {
    vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    vec3 ghost = irisGhost(uv, _ScreenParams.xy, _InputTex1, _Anchor1, _Scale2, _Stretch, _Rotation2, _Opacity2,
                           _Brightness2, _Brightness, _Hue, _GlowColors.rgb * _GlowColors.a, _Type, _Color, _Density,
                           _Phase, _VREffectZone);
    fragColor = vec4(ghost, max(max(ghost.r, ghost.g), ghost.b));
}
#pass 3 blend=off
#include "iris.glsl"
void main() {
    fragColor = irisShapeTexel(v_uv, _Number, _Roundness, _BlurSize, _ScreenParams.xy, true);
}
#pass 4 blend=off
#include "iris.glsl"
void main() {
    fragColor = irisSummedOverLayer(v_uv, _InputTex, _InputTex1, _VREffectZone);
}
