// ETEffect_3_0_3_fill: the layer recoloured with _Color over its coverage: the colour replaces the
// layer's colour by _Opacity times the colour's alpha; the layer's alpha is kept.
#property _InputTex texture black
#property _Color color 0.8156863 0.9960784 0.0941176 1
#property _Opacity float 1
#property _BlendMode int 0
#pass 0 blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    fragColor = vec4(mix(s.rgb, _Color.rgb, clamp(_Opacity * _Color.a, 0.0, 1.0)), s.a);
}
