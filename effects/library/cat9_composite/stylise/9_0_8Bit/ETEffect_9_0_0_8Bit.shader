// ETEffect_9_0_0_8Bit: the look draws through its children only; this pass copies the layer and is
// not used by the chain. The properties hold the look's values for its render to read back.
#property _InputTex texture black
#property _Type int 0
#property _Mode int 31
#property _Number float 0.004
#property _Radius int 3
#property _Level int 0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
