// ETEffect_4_5_1_aeEdgeSoftness: holds the anchors only; the effect draws through its 4_5_0 child and
// never with this pass, which copies _InputTex.
#property _InputTex texture black
#property _AnchorX float 0.5
#property _AnchorY float 0.5
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
