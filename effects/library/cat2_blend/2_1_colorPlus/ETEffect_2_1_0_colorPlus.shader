// Colour addition: the colour of _InputTex2, weighted by its own alpha and the integer
// coefficient _Opacity, is added to _InputTex1; the alpha of _InputTex1 is kept.
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _Opacity int 1
#pass 0 blend=off
void main() {
    vec4 base = texture(_InputTex1, v_uv);
    vec4 plus = texture(_InputTex2, v_uv);
    fragColor = vec4(clamp(base.rgb + float(_Opacity) * plus.a * plus.rgb, 0.0, 1.0), base.a);
}
