// Fade in and out: _InputTex with its alpha scaled by _Opacity, which the effect sets per frame
// from its opacity table; _FadeIn and _FadeOut (seconds) are the table's inputs.
#property _InputTex texture black
#property _Opacity float 1.0
#property _FadeIn float 0.5
#property _FadeOut float 0.5
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(c.rgb, c.a * clamp(_Opacity, 0.0, 1.0));
}
