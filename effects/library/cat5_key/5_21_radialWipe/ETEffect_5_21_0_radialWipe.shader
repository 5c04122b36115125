// ETEffect_5_21_0_radialWipe: a sweep about _Anchor from the start angle _Angle (degrees, 0 up,
// clockwise). The angular position q of a pixel runs 0..1 from the start line: _Type 0 clockwise,
// 1 counter-clockwise, 2 both ways at once (q = 2 min(p, 1 - p)). The pixel is wiped where
// q < _Transition.
// Pass 0: the sweep's mask (1 kept, 0 wiped) as the alpha of white, its edge anti-aliased over
//         _SmoothIntensity x 2 pixels.
// Pass 1: the input with its alpha times the blurred mask in _InputTex1.
#property _InputTex texture black
#property _InputTex1 texture white
#property _Transition float 0.35
#property _Angle float 0
#property _Anchor vector 0.5 0.5 0 0
#property _Type int 0
#property _SmoothIntensity float 0.3
#property _RatioWtoH float 1
#pass 0 blend=off
void main() {
    float ratio = _RatioWtoH > 0.0 ? _RatioWtoH : 1.0;
    vec2 p = (v_uv - _Anchor.xy) * vec2(ratio, 1.0);
    float turn = fract((degrees(atan(p.x, p.y)) - _Angle) / 360.0);
    float q = _Type == 1 ? 1.0 - turn : (_Type == 2 ? 2.0 * min(turn, 1.0 - turn) : turn);
    float keep;
    if (_Transition <= 0.0) keep = 1.0;
    else if (_Transition >= 1.0) keep = 0.0;
    else {
        // The edge's width in q units: 2 pixels (of the height) at this distance, times the
        // anti-aliasing share; the both-ways sweep moves twice as fast.
        float radiusPx = max(length(p) * _ScreenParams.y, 0.5);
        float width = _SmoothIntensity * 2.0 / (6.2831853 * radiusPx) * (_Type == 2 ? 2.0 : 1.0);
        keep = width > 0.0 ? clamp((q - _Transition) / width + 0.5, 0.0, 1.0) : (q >= _Transition ? 1.0 : 0.0);
    }
    fragColor = vec4(1.0, 1.0, 1.0, keep);
}
#pass 1 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(c.rgb, c.a * texture(_InputTex1, v_uv).a);
}
