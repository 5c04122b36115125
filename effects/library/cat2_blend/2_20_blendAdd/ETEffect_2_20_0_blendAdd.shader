// Add, first variant (without alpha blending): the top colour times _Opacity is added to the
// bottom colour, plus the compensation colour _Color; the alpha is the larger of the bottom alpha
// and the top alpha times _Opacity.
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#property _Color color 0 0 0 0
#pass 0 blend=off
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    float k = clamp(_Opacity, 0.0, 1.0);
    vec3 c = bottom.rgb + k * top.rgb + _Color.rgb;
    fragColor = vec4(clamp(c, 0.0, 1.0), max(bottom.a, k * top.a));
}
