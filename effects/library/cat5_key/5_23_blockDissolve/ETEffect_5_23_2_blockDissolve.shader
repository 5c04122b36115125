// ETEffect_5_23_2_blockDissolve: block dissolve (block_dissolve.glsl) whose blocks take their
// random values from the noise picture "_InputTexNoise" (its red channel, one texel per block,
// shifted by "_Seed"). Pass 0 draws the block matte; pass 1 dissolves "_InputTex" by the feathered
// matte in "_InputTex1", with the fade of "_Fade".
#property _InputTex texture black
#property _InputTex1 texture black
#property _Strength float 0.75
#property _Size float 10
#property _Stretch vector 1 1 0 0
#property _Seed float 0
#property _Fade float 0
#property _Offset vector 0 0 0 0
#property _Feather float 0
#property _InputTexNoise texture black
#common
#include "block_dissolve.glsl"
#ifdef ORVIK_FRAGMENT
float blockRandom() {
    return orvikBlockNoiseRandom(_InputTexNoise, orvikBlockCell(gl_FragCoord.xy, _ScreenParams.xy, _Size, _Stretch, _Offset), _Seed);
}
#endif
#pass 0 name=Matte blend=off
void main() { fragColor = vec4(orvikBlockMatte(blockRandom(), _Strength, _Fade)); }
#pass 1 name=Dissolve blend=off
void main() {
    fragColor = orvikBlockDissolveFaded(texture(_InputTex, v_uv), texture(_InputTex1, v_uv).r, blockRandom(), _Strength, _Fade);
}
