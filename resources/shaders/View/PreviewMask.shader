// The brush-mask quad over the preview: the mask's red channel selects where _Color shows, at
// _Opacity; _HighLightOpacity lifts the selected area (mask values near 1) further.
#property _MainTex texture black
#property _Color color 1 0 0 1
#property _Opacity float 0.5
#property _HighLightOpacity float 0
#pass 0 blend=alpha
void main() {
    float m = texture(_MainTex, v_uv).r;
    float highlight = smoothstep(0.5, 1.0, m) * _HighLightOpacity;
    float a = clamp(m * _Opacity + highlight, 0.0, 1.0) * _Color.a;
    fragColor = vec4(_Color.rgb, a);
}
