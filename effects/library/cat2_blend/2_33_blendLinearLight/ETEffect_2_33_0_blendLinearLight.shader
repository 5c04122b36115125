// Linear light of _InputTexTop over _InputTexBottom (straight alpha).
// The blend function B(b, s) acts on the colours; the result is composited source-over with the
// top alpha scaled by _Opacity:
//     a = ts.a * _Opacity;  c' = (1 - tb.a) s + tb.a B(b, s)
//     ao = a + tb.a (1 - a);  co = (a c' + (1 - a) tb.a b) / ao
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#pass 0 blend=off
vec3 etBlend(vec3 b, vec3 s) { return clamp(b + 2.0 * s - 1.0, 0.0, 1.0); }
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    float as = top.a * clamp(_Opacity, 0.0, 1.0);
    float ab = bottom.a;
    vec3 mixed = (1.0 - ab) * top.rgb + ab * clamp(etBlend(bottom.rgb, top.rgb), 0.0, 1.0);
    vec3 co = as * mixed + (1.0 - as) * ab * bottom.rgb;
    float ao = as + ab * (1.0 - as);
    fragColor = ao > 0.0 ? vec4(clamp(co / ao, 0.0, 1.0), ao) : vec4(0.0);
}
