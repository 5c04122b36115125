// ETEffect_3_12_0_aeColorGradation: levels on 0..255 values. A channel v becomes
// t = clamp((v - _InputShadow) / (_InputHighlight - _InputShadow), 0, 1), then t^(1 / _Midtone)
// (the gamma: above 1 brightens), then _OutputShadow + t * (_OutputHighlight - _OutputShadow).
// _Channel is a mask, red 1, green 2, blue 4 (7 or 8: all three); other channels and alpha stay.
#property _InputTex texture black
#property _Channel int 1
#property _InputShadow float 0
#property _InputHighlight float 255
#property _Midtone float 1
#property _OutputShadow float 0
#property _OutputHighlight float 255
#pass 0 blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    int mask = _Channel == 8 ? 7 : _Channel;
    float range = _InputHighlight - _InputShadow;
    vec3 v = s.rgb * 255.0;
    vec3 t = abs(range) > 1e-4 ? clamp((v - _InputShadow) / range, 0.0, 1.0) : step(_InputShadow, v);
    t = pow(t, vec3(1.0 / max(_Midtone, 1e-4)));
    vec3 levelled = (_OutputShadow + t * (_OutputHighlight - _OutputShadow)) / 255.0;
    bvec3 on = bvec3((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0);
    fragColor = vec4(clamp(mix(s.rgb, levelled, vec3(on)), 0.0, 1.0), s.a);
}
