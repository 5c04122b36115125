// ETEffect_1_5_0_mirrorFlip: the picture flipped by _Mode: 1 vertically (top and bottom
// exchanged), 2 horizontally (left and right exchanged), 3 both (a half turn), 0 (or any other
// value) unchanged.
#property _InputTex texture black
#property _Mode int 0
#pass 0 blend=off
void main() {
    vec2 uv = v_uv;
    if (_Mode == 1 || _Mode == 3) uv.y = 1.0 - uv.y;
    if (_Mode == 2 || _Mode == 3) uv.x = 1.0 - uv.x;
    fragColor = texture(_InputTex, uv);
}
