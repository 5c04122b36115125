// ETEffect_3_72_0_changeColor: replacement of one colour, within a colour range, by another.
// Straight colours in 0..1:
//   d = |rgb - _ColorFrom.rgb|   (the plain RGB distance, 0 .. sqrt(3): black to white is sqrt(3))
//   d <= _Limit: rgb' = _ColorTo.rgb; otherwise rgb' = rgb.
// So at _Limit 1 from white, mid grey (d 0.87) is replaced and black (d 1.73) is kept.
// The pixel's alpha is kept; the alphas of the two colours are not used.
#property _InputTex texture black
#property _ColorFrom color 1 1 1 1
#property _Limit float 0.05
#property _ColorTo color 1 1 1 1
#pass 0 blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float d = length(s.rgb - _ColorFrom.rgb);
    fragColor = d <= _Limit ? vec4(_ColorTo.rgb, s.a) : s;
}
