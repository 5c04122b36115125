// ETEffect_6_18_0_MX分形等值线: contour lines of a fractal noise field. The field is a five-octave
// fbm of the pixel's offset from the centre (aspect kept), turned by _Angle (degrees), divided by
// _Strength.xy and _Scale and moved by _Position.xy; it evolves with _Progress + _TimeDate. Twelve
// levels give the lines, feathered by _Size and brightened by _Hardness. _Gradmap 1 runs from
// _Color1 (background) to _Color2 (lines); _Gradmap 0 colours each line by its level's hue on a
// transparent background. Alpha times _Alpha, for the blend over the layer.
#property _InputTex texture black
#property _Progress float 1
#property _Scale float 0.5
#property _Angle float 0
#property _Position vector 0 0 0 0
#property _Strength vector 1 1 1 1
#property _Alpha float 1
#property _Hardness float 1
#property _Gradmap int 1
#property _Color1 color 0 0 0 0
#property _Color2 color 1 1 1 1
#property _Size float 0.11
#property _BlendMode int 0
#property _TimeDate float 0
#pass 0 blend=off
#include "lib/fbm.glsl"
#include "lib/color.glsl"
void main() {
    vec2 p = v_uv - 0.5;
    vec2 px = vec2(dFdx(v_uv.x), dFdy(v_uv.y));
    p.x *= abs(px.y) / max(abs(px.x), 1e-6);
    float a = radians(_Angle);
    p = mat2(cos(a), sin(a), -sin(a), cos(a)) * p;
    vec2 stretch = sign(_Strength.xy + 1e-9) * max(abs(_Strength.xy), vec2(0.01));
    p = p / stretch * 2.0 / max(_Scale, 0.01) + _Position.xy;
    float field = orvikFbm(vec3(p, (_Progress + _TimeDate) * 0.15), 5);
    float level = field * 12.0;
    float dist = abs(fract(level + 0.5) - 0.5);
    float feather = clamp(_Size, 0.0, 1.0) * 0.4;
    float line = 1.0 - smoothstep(0.03, 0.03 + feather, dist);
    line = clamp(line * max(_Hardness, 0.0), 0.0, 1.0);
    vec4 c;
    if (_Gradmap == 1) {
        c = mix(_Color1, _Color2, line);
    } else {
        float hue = fract(floor(level + 0.5) / 12.0);
        c = vec4(orvikHsvToRgb(vec3(hue, 0.8, 1.0)), line);
    }
    fragColor = vec4(c.rgb, c.a * clamp(_Alpha, 0.0, 1.0));
}
