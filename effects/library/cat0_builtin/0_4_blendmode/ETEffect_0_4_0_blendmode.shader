// Built-in retain merge: _InputTexTop composited source-over onto _InputTexBottom (straight alpha).
#property _InputTexTop texture black
#property _InputTexBottom texture black
#pass 0 blend=off
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    float ao = top.a + bottom.a * (1.0 - top.a);
    vec3 co = top.a * top.rgb + (1.0 - top.a) * bottom.a * bottom.rgb;
    fragColor = ao > 0.0 ? vec4(clamp(co / ao, 0.0, 1.0), ao) : vec4(0.0);
}
