// ETEffect_9_2_0_HDR: the look renders through its children only; its material keeps _Intensity
// (the blur strength, read back at render time). This pass (never drawn by the look) copies
// _InputTex.
#property _InputTex texture black
#property _Intensity float 62
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
