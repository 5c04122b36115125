// The anchor adapter over 4_1_0 draws through its child and never draws this pass; the material
// keeps the two doubles that stay on it (_AnchorX, _AnchorY), which become the child's _Center.
#property _InputTex texture black
#property _AnchorX float 0.5
#property _AnchorY float 0.5
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
