// ETEffect_4_28_0_fibersglowMX发光纤维: glowing fibres, generated.
// Frame: p = ((v_uv - 0.5) x (w/h, 1) - _Position.xy), turned by _Angle degrees, divided by
// _Stretch.xy and by _Scale (w, h: the size of _InputTex).
// Fibres: eight lines y = c_i + a_i sin(f_i x + s_i t + o_i) with t = _Distance + _Progress
// (so the initial value shifts the flow like a phase), i = 0..7, spread over the height.
// Glow of a fibre at distance d: (w / (d + w))^(2 _Hardness), w = 0.01; the glows summed and
// clamped to 1 give g.
// Colour: mix(_Colors2, _Colors, g); with _Gradmap 1 the glow is mapped through the gradient
// mix(_Color1, _Color2, g) instead. Alpha times _Alpha.
#property _InputTex texture black
#property _Colors color 1 1 0.3 1
#property _Colors2 color 1 0.1 0.3 1
#property _Progress float 1
#property _Speed float 1
#property _Scale float 1
#property _Angle float 0
#property _Position vector 0 0 0 0
#property _Stretch vector 1 1 1 1
#property _Alpha float 1
#property _Hardness float 1
#property _Gradmap int 0
#property _Color1 color 1 0 0 0
#property _Color2 color 1 1.1 1 1
#property _BlendMode int 999
#property _Distance float 0
#pass 0 blend=off
void main() {
    float aspect = _InputTex_TexelSize.z / max(_InputTex_TexelSize.w, 1.0);
    vec2 p = (v_uv - 0.5) * vec2(aspect, 1.0) - _Position.xy;
    float a = radians(_Angle);
    p = mat2(cos(a), sin(a), -sin(a), cos(a)) * p;
    p /= max(abs(_Stretch.xy), vec2(1e-3)) * max(_Scale, 1e-3);

    float t = _Distance + _Progress;
    float hardness = 2.0 * clamp(_Hardness, 1.0, 3.0);
    const float w = 0.01;
    float g = 0.0;
    for (int i = 0; i < 8; ++i) {
        float fi = float(i);
        float centre = (fi - 3.5) * 0.12;
        float amp = 0.05 + 0.02 * mod(fi * 3.0, 5.0);
        float freq = 3.0 + 1.3 * fi;
        float flow = 1.0 + 0.35 * fi;
        float y = centre + amp * sin(freq * p.x + flow * t + 1.7 * fi);
        float d = abs(p.y - y);
        g += pow(w / (d + w), hardness);
    }
    g = clamp(g, 0.0, 1.0);
    vec4 col = _Gradmap == 1 ? mix(_Color1, _Color2, g) : mix(_Colors2, _Colors, g);
    col = clamp(col, 0.0, 1.0);
    fragColor = vec4(col.rgb, col.a * clamp(_Alpha, 0.0, 1.0));
}
