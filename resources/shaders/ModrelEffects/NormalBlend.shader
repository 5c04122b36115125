// Retain blend of the effect-package layer: _InputTexTop laid over _InputTexBottom with normal
// (source-over) blending of straight-alpha colours.
#property _InputTexTop texture black
#property _InputTexBottom texture black
#pass 0 blend=off
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    float a = top.a + bottom.a * (1.0 - top.a);
    vec3 rgb = a > 0.0 ? (top.rgb * top.a + bottom.rgb * bottom.a * (1.0 - top.a)) / a : vec3(0.0);
    fragColor = vec4(rgb, a);
}
