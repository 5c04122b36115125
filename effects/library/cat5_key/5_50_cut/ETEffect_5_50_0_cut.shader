// ETEffect_5_50_0_cut: the rectangle _Rect (x, y, width, height in texture coordinates) of
// _InputTex stretched over the target; reads beyond the picture repeat its edge.
#property _InputTex texture black
#property _Rect vector 0 0 1 1
#pass 0 blend=off
void main() {
    vec2 halfTexel = 0.5 * _InputTex_TexelSize.xy;
    vec2 uv = clamp(_Rect.xy + v_uv * _Rect.zw, halfTexel, 1.0 - halfTexel);
    fragColor = texture(_InputTex, uv);
}
