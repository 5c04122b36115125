// Add, second variant (with alpha blending): the premultiplied colours of _InputTexTop (alpha
// scaled by _Opacity) and _InputTexBottom are summed, as are their alphas (each sum clamped to 1);
// the compensation colour _Color is added to the straight result.
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#property _Color color 0 0 0 0
#pass 0 blend=off
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    float as = top.a * clamp(_Opacity, 0.0, 1.0);
    float ao = min(as + bottom.a, 1.0);
    vec3 p = min(as * top.rgb + bottom.a * bottom.rgb, 1.0);
    fragColor = ao > 0.0 ? vec4(clamp(p / ao + _Color.rgb, 0.0, 1.0), ao) : vec4(0.0);
}
