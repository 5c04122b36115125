// ETEffect_9_13_0_OutOfBody draws through its children (edges, tint, tritone, transform, blend);
// this copy of the input is its only program and the look never draws it.
#property _InputTex texture black
#pass 0 name=Copy blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
