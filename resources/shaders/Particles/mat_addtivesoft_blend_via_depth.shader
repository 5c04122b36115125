// Baked particles over the target with soft additive blending; see Particles/particle_common.glsl.
// With s = particle x a: result = s + target x (1 - s), a brightening that never exceeds 1.
#version 310 es
#property _MainTex texture white
#property _Opacity float 1.0
#property _SelectedColor color 1 0.6 0 0.5
#property _PreRenderCount int 0
#property _PerAlphaArrayCount int 40
#property _FarPlane float 10000
#property _NearPlane float 0.01
#property _CanvasSize vector 1 1 0 0
#property _CameraPos vector 0 0 -1 0
// Read by the shared occlusion code's whole-layer helpers, which these shaders do not call.
#property _CurrentModeMatrixInv matrix
#property _UseGroupDepth int 0
#keywords PARTICLE_SELECTED
#keywords NEED_CALCULATE_DEPTH
#common
#include "particle_common.glsl"
#pass 0 name=Particles blend=One,OneMinusSrcColor,One,OneMinusSrcAlpha ztest=always zwrite=off cull=off
void main() {
    vec4 c = zrParticleColor();
    fragColor = vec4(c.rgb * c.a, c.a);
}
