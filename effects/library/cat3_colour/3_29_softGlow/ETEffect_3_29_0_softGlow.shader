// ETEffect_3_29_0_softGlow (and 3_29_2, the same program): the blurred copy on _InputTex laid over
// the picture on _InputTexGlow (soft_glow.glsl). 3_29_1 compiles it with SOFT_GLOW_ON_GLOW_SLOT:
// the picture on _InputTex, the blurred copy on _InputTexGlow. _BlurSize and _Top (3_29_2's choice of
// blur) are read by the effects, not by the pass.
#property _InputTex texture black
#property _InputTexGlow texture black
#property _BlurSize float 0
#property _Brightness float 0
#property _Contrast float 0
#property _Luma float 0
#property _Color color 1 0 0 1
#property _OpacityColor float 0
#property _Opacity float 0
#property _OpacityMask float 0
#property _Top int 1
#pass 0 name=SoftGlow blend=off
#include "soft_glow.glsl"
void main() {
#ifdef SOFT_GLOW_ON_GLOW_SLOT
    fragColor = softGlow(texture(_InputTex, v_uv), texture(_InputTexGlow, v_uv));
#else
    fragColor = softGlow(texture(_InputTexGlow, v_uv), texture(_InputTex, v_uv));
#endif
}
