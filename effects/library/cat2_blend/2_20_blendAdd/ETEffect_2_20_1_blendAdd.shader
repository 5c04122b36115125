// Add, second variant (with alpha blending): the premultiplied colours of _InputTexTop (alpha
// scaled by _Opacity) and _InputTexBottom are summed, as are their alphas (each sum clamped to 1);
// the compensation colour _Color is added to the straight result.
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#property _Color color 0 0 0 0
#pass 0 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    vec4 sum = orvikAddPremultiplied(top.rgb, top.a * clamp(_Opacity, 0.0, 1.0), bottom.rgb, bottom.a);
    fragColor = sum.a > 0.0 ? vec4(clamp(sum.rgb / sum.a + _Color.rgb, 0.0, 1.0), sum.a) : vec4(0.0);
}
