// ETEffect_3_0_1_fill: the layer's coverage filled with _Color. The output alpha is the colour's
// alpha times the layer's alpha (_Mode 0) or times its complement (_Mode 1, the uncovered part).
#property _InputTex texture black
#property _Color color 1 1 1 1
#property _Mode int 0
#pass 0 blend=off
void main() {
    float a = texture(_InputTex, v_uv).a;
    float coverage = _Mode == 1 ? 1.0 - a : a;
    fragColor = vec4(_Color.rgb, _Color.a * coverage);
}
