// ETEffect_3_1_0_photoFlash: the flash of a flashing frame. _Color is laid over the input with
// the weight _Color.a x _Opacity (straight colour; 1 gives the flash colour itself); the layer's
// alpha is kept, so only what the layer covers lights up.
#property _InputTex texture black
#property _Color color 1 1 1 1
#property _Opacity float 1
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float k = clamp(_Color.a * _Opacity, 0.0, 1.0);
    fragColor = vec4(mix(c.rgb, _Color.rgb, k), c.a);
}
