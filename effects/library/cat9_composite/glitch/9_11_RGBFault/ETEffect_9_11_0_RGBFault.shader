// ETEffect_9_11_0_RGBFault (and the later versions of the RGB glitch): the look renders through its
// children only; this pass copies _InputTex.
#property _InputTex texture black
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
