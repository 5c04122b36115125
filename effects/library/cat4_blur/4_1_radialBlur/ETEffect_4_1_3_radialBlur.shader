// The anchor adapter over 4_1_2 draws through its child and never draws this pass; every value
// it is given goes to the child or, for the anchor vector, to a field of the effect.
#property _InputTex texture black
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
