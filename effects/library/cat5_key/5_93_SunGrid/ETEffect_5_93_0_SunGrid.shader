// ETEffect_5_93_0_SunGrid: a striped sun above the horizon, a receding grid below it.
// Pass 0. The horizon lies at the height _Height (clamped to 0..1) of the target; x runs over the
// target's aspect. Above it (v_uv.y >= horizon), the sun: the point p = ((v_uv - (0.5, horizon))
// x (aspect, 1) - _Offset.xy) turned by -_Angle degrees, divided by 0.35 _Scale _Stretch.xy; the
// disc |p| <= 1 with, in its lower half, stripes that open downwards and drift by _Evolution
// (a point is in a gap where fract(6 p.y - 0.5 _Evolution) < -0.8 p.y); the colour runs from
// _Color1 at the bottom of the disc to _ColorA at its top; outside the disc a glow
// 0.6 exp(-60 (|p| - 1) / _BlurSize) (none when _BlurSize is 0). Coverage: disc or glow, times
// _Opacity. Below it, the ground: the point (x z, z), x = (v_uv.x - 0.5) aspect,
// z = 0.1 / (horizon - v_uv.y), less _Offset1.xy, turned by -_Angle1 degrees, divided by
// _Scale1 _Stretch1.xy, moving towards the viewer by _Evolution1 cells per unit; the grid lines
// (in _Color2) are the parts of each cell within 0.04 of its edges, softened over a further
// 0.002 _BlurSize, the rest _ColorB; coverage _Opacity1. Both clamped to 0..1; the result is the
// layer mixed to the colour by the coverage, alpha the larger of the two.
#property _InputTex texture black
#property _Color1 color 0.8 0 1 1
#property _ColorA color 0.7 0.6 1 1
#property _Scale float 1
#property _Stretch vector 1 1 1 1
#property _Offset vector 0 0 0 0
#property _Angle float 0
#property _Speed float 2
#property _Phase float 0
#property _Evolution float 0
#property _Opacity float 1
#property _Color2 color 0.3 0.3 0.8 1
#property _ColorB color 0 0 0.2 1
#property _Scale1 float 1
#property _Stretch1 vector 1 1 1 1
#property _Offset1 vector 0 0 0 0
#property _Angle1 float 0
#property _Speed1 float 2
#property _Phase1 float 0
#property _Evolution1 float 0
#property _Opacity1 float 1
#property _BlurSize float 10
#property _Height float 0.2
#pass 0 blend=off
vec2 sunGridTurn(vec2 p, float degrees) {
    float a = radians(degrees);
    return mat2(cos(a), -sin(a), sin(a), cos(a)) * p;
}
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    float aspect = _ScreenParams.x / max(_ScreenParams.y, 1.0);
    float horizon = clamp(_Height, 0.0, 1.0);
    vec3 colour;
    float cover;
    if (v_uv.y >= horizon) {
        vec2 p = (v_uv - vec2(0.5, horizon)) * vec2(aspect, 1.0) - _Offset.xy;
        p = sunGridTurn(p, _Angle) / max(0.35 * _Scale * _Stretch.xy, vec2(1e-4));
        float d = length(p);
        float gap = (p.y < 0.0 && fract(6.0 * p.y - 0.5 * _Evolution) < -0.8 * p.y) ? 1.0 : 0.0;
        float disc = d <= 1.0 ? 1.0 - gap : 0.0;
        float glow = (d > 1.0 && _BlurSize > 0.0) ? 0.6 * exp(-60.0 * (d - 1.0) / _BlurSize) : 0.0;
        colour = mix(_Color1.rgb, _ColorA.rgb, clamp(0.5 + 0.5 * p.y, 0.0, 1.0));
        cover = max(disc, glow) * clamp(_Opacity, 0.0, 1.0);
    } else {
        float z = 0.1 / max(horizon - v_uv.y, 1e-4);
        vec2 g = vec2((v_uv.x - 0.5) * aspect * z, z) - _Offset1.xy;
        g = sunGridTurn(g, _Angle1) / max(_Scale1 * _Stretch1.xy, vec2(1e-4));
        g.y -= _Evolution1;
        vec2 f = abs(fract(g) - 0.5);
        float edge = max(f.x, f.y);
        float line = smoothstep(0.46 - 0.002 * _BlurSize - 1e-4, 0.46, edge);
        colour = mix(_ColorB.rgb, _Color2.rgb, line);
        cover = clamp(_Opacity1, 0.0, 1.0);
    }
    fragColor = vec4(mix(layer.rgb, clamp(colour, 0.0, 1.0), cover), max(layer.a, cover));
}
