// ETEffect_5_23_4_blockDissolve: block dissolve (block_dissolve.glsl). Pass 0 draws the block
// matte; pass 1 dissolves "_InputTex" by the feathered matte in "_InputTex1" (its red channel) with
// the fade of "_Fade", pass 2 without it (drawn when "_Fade" is 0).
#property _InputTex texture black
#property _InputTex1 texture black
#property _Strength float 0.75
#property _Size float 10
#property _Stretch vector 1 1 0 0
#property _Seed float 0
#property _Fade float 0
#property _Offset vector 0 0 0 0
#property _Feather float 0
#common
#include "block_dissolve.glsl"
#include "block_hash_random.glsl"
#pass 0 name=Matte blend=off
void main() { fragColor = vec4(orvikBlockMatte(blockRandom(), _Strength, _Fade)); }
#pass 1 name=DissolveFaded blend=off
void main() {
    fragColor = orvikBlockDissolveFaded(texture(_InputTex, v_uv), texture(_InputTex1, v_uv).r, blockRandom(), _Strength, _Fade);
}
#pass 2 name=Dissolve blend=off
void main() { fragColor = orvikBlockDissolve(texture(_InputTex, v_uv), texture(_InputTex1, v_uv).r); }
