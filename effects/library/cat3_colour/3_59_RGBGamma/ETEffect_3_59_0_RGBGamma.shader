// ETEffect_3_59_0_RGBGamma: each colour channel c of the input becomes c ^ e, e the channel's
// exponent in _Midtone (red, green, blue); the alpha is kept.
#property _InputTex texture black
#property _Midtone vector 1 1 1 1
#pass 0 blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec3 c = clamp(s.rgb, 0.0, 1.0);
    fragColor = vec4(pow(c, max(_Midtone.rgb, vec3(0.0))), s.a);
}
