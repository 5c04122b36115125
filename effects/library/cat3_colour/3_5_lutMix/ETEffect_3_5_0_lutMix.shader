// ETEffect_3_5_0_lutMix: the lookup (1 - _Degree) x A + _Degree x B, texel by texel (exactly A at
// _Degree 0 and exactly B at 1). A host binds A and B to _InputTex and _InputTex1; a parent
// effect binds them to _InputTexLut and _InputTexLut1. A texture property nobody bound holds the
// shared 1x1 black texture (its default, and what the end of every frame binds again), so a
// parent's pair is taken where it is larger than one texel, the host's pair otherwise.
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTexLut texture black
#property _InputTexLut1 texture black
#property _Degree float 1.0
#pass 0 blend=off
bool lutMixBound(vec4 texelSize) { return texelSize.z * texelSize.w > 1.0; }
void main() {
    vec4 a = lutMixBound(_InputTexLut_TexelSize) ? texture(_InputTexLut, v_uv) : texture(_InputTex, v_uv);
    vec4 b = lutMixBound(_InputTexLut1_TexelSize) ? texture(_InputTexLut1, v_uv) : texture(_InputTex1, v_uv);
    fragColor = a * (1.0 - _Degree) + b * _Degree;
}
