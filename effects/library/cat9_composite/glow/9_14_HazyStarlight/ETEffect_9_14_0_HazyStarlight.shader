// ETEffect_9_14_0_HazyStarlight: the look renders through its children only; this pass (never
// drawn by the look) copies the layer.
#property _InputTex texture black
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
