// The last step of a frame: the composite of the render jobs (straight alpha) laid over the
// project's background colour (straight alpha). The result is straight alpha as well.
#property _MainTex texture black
#property _BackgroundColor color 0 0 0 0
#pass 0 blend=off
void main() {
    vec4 src = texture(_MainTex, v_uv);
    vec4 bg = _BackgroundColor;
    float a = src.a + bg.a * (1.0 - src.a);
    vec3 rgb = src.rgb * src.a + bg.rgb * bg.a * (1.0 - src.a);
    fragColor = a > 0.0 ? vec4(rgb / a, a) : vec4(0.0);
}
