// _InputTex with its alpha scaled by _Opacity.
#property _InputTex texture black
#property _Opacity float 1.0
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(c.rgb, c.a * clamp(_Opacity, 0.0, 1.0));
}
