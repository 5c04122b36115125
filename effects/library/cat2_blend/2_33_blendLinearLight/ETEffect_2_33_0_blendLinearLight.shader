// Linear light of _InputTexTop over _InputTexBottom (straight alpha).
// The blend function B(b, s) acts on the colours; the result is composited source-over with the
// top alpha scaled by _Opacity:
//     a = ts.a * _Opacity;  c' = (1 - tb.a) s + tb.a B(b, s)
//     ao = a + tb.a (1 - a);  co = (a c' + (1 - a) tb.a b) / ao
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#pass 0 blend=off
#include "lib/blend.glsl"
#include "lib/alpha.glsl"
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    float as = top.a * clamp(_Opacity, 0.0, 1.0);
    fragColor = orvikBlendOver(bottom.rgb, bottom.a, top.rgb, as, orvikBlendLinearLight(bottom.rgb, top.rgb));
}
