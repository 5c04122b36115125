// ETEffect_9_1_0_DarkGlow: the look renders through its children only; this pass (never drawn by
// the look) copies _InputTex.
#property _InputTex texture black
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
