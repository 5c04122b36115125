// ETEffect_9_16_0_magicEffectPd (and 9_16_1): the look draws through its children; this
// pass only copies _InputTex.
#property _InputTex texture black
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
