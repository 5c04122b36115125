// ETEffect_9_17_0_magicEffectLG (and 9_17_1): the look draws through its children; this
// pass only copies _InputTex.
#property _InputTex texture black
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
