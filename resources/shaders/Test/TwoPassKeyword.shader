// Two passes and one keyword, for the GPU layer's tests.
// Pass 0 scales the source colour by _Gain (inverting it first when _INVERT_ON is enabled);
// pass 1 swaps red and blue of its source.
#property _MainTex texture black
#property _Gain float 0.5
#keywords _INVERT_ON
#common
vec4 tap(vec2 uv) { return texture(_MainTex, uv); }
#pass 0 name=Gain blend=off
void main() {
    vec4 c = tap(v_uv);
#ifdef _INVERT_ON
    c.rgb = vec3(1.0) - c.rgb;
#endif
    fragColor = vec4(c.rgb * _Gain, 1.0);
}
#pass 1 name=Swap blend=off
void main() {
    vec4 c = tap(v_uv);
    fragColor = vec4(c.b, c.g, c.r, c.a);
}
