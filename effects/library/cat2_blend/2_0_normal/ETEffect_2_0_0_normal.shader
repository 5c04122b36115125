// Normal blend without alpha blending: every channel of the result, alpha included, goes from
// _InputTexBottom to _InputTexTop by _Opacity (straight alpha).
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#pass 0 blend=off
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    fragColor = mix(bottom, top, clamp(_Opacity, 0.0, 1.0));
}
