// ETEffect_5_14_0_flicker: the input at the opacity _Opacity (its alpha times the opacity limited
// to 0..1); the effect sets _Opacity from the flicker of the frame's time.
#property _InputTex texture black
#property _Opacity float 1
#property _Frequency float 3
#property _Strength float 0.75
#property _Seed float 0
#property _Type int 0
#property _Range float 0.1
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(c.rgb, c.a * clamp(_Opacity, 0.0, 1.0));
}
