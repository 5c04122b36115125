// ETEffect_6_29_0_MX凹凸贴图: a light over the layer embossed by a height map.
// _Size = [O.x, O.y, A.x, A.y, F.x, F.y]: A the output's size in pixels, O = A - 1.5, and F + 1.5
// the size in output pixels that the map covers, centred (the whole output for the input as map).
// Pass 0 places the map "_InputTexTransform" about the output's centre: in units of that size it
// is moved by _Position.xy and _ScaleAndOffset.zw, turned by _Angle degrees and scaled by _Scale
// times _ScaleAndOffset.xy; beyond the picture it is tiled (_MotionTileCount 1), mirrored (2) or
// transparent (3). The placed picture keeps its colour and alpha.
// Passes 1 to 5 read the smoothed placed map "_InputTexTransform" and the input _InputTex. The
// height at a pixel is the map's luma (passes 1 and 2, the custom map and the input as map) or
// its red, green or blue channel (passes 3, 4 and 5, the three uses of a preset picture), times
// its alpha. Its gradient over 1 + _Detail / 4 pixels, scaled by 10 _MapDetail, tilts the normal.
// The light stands at the output's centre moved by _Direction.xy pixels, _Depth pixels above the
// picture: a point light (_Type 1) shines from there onto each pixel, a parallel light (_Type 2)
// along that direction everywhere. The input, read displaced by _Height / 10 of the normal's
// tilt (uv units), is lit by _Ambient + (1 - _Ambient) _Intensity (N.L) _ColorLine, plus the
// highlight _Color_s _Intensity _Shine (R.V)^_Spec; the input's alpha is kept. With _ShowPoint 1
// a ring of 8 pixels marks where the light stands (held inside the picture).
#property _InputTex texture black
#property _InputTexTransform texture black
#property _InputTexA texture black
#property _InputTexB texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _InputTex3 texture black
#property _InputTex4 texture black
#property _Number int 0
#property _Custom int 0
#property _Scale float 1
#property _ScaleAndOffset vector 1 1 0 0
#property _Angle float 0
#property _Position vector 0 0 0 0
#property _MotionTileCount int 2
#property _ColorLine color 1 1 1 1
#property _Color_s color 1 1 1 1
#property _Intensity float 1
#property _Shine float 0.8
#property _Spec float 150
#property _Ambient float 0.6
#property _LightDirection float 0
#property _Rotation float 0
#property _Smooth float 0
#property _Type int 1
#property _Depth float 600
#property _Height float 0.1
#property _MapDetail float 3
#property _Detail float 3
#property _Direction vector 0 0 0 0
#property _ShowPoint int 0
#property _Size float[6]
#common
#include "lib/color.glsl"
vec2 bumpOutputSize() { return max(vec2(_Size[2], _Size[3]), vec2(1.0)); }
vec2 bumpMapSize() { return max(vec2(_Size[4], _Size[5]) + 1.5, vec2(1e-3)); }

// The height of the smoothed map at uv for the channel (0 luma, 1 red, 2 green, 3 blue).
float bumpHeight(vec2 uv, int channel) {
    vec4 m = texture(_InputTexTransform, clamp(uv, 0.0, 1.0));
    float v = channel == 1 ? m.r : channel == 2 ? m.g : channel == 3 ? m.b : orvikLuma601(m.rgb);
    return v * m.a;
}

vec4 bumpShade(int channel) {
    vec2 size = bumpOutputSize();
    vec2 texel = 1.0 / size;
    float d = 1.0 + max(_Detail, 0.0) / 4.0;
    float hl = bumpHeight(v_uv - vec2(d * texel.x, 0.0), channel);
    float hr = bumpHeight(v_uv + vec2(d * texel.x, 0.0), channel);
    float hd = bumpHeight(v_uv - vec2(0.0, d * texel.y), channel);
    float hu = bumpHeight(v_uv + vec2(0.0, d * texel.y), channel);
    vec2 slope = vec2(hr - hl, hu - hd) / (2.0 * d) * 10.0 * _MapDetail;
    vec3 n = normalize(vec3(-slope, 1.0));

    vec2 px = v_uv * size;
    vec2 lightAt = 0.5 * size + _Direction.xy;
    vec3 toLight = _Type == 2 ? vec3(_Direction.xy, _Depth) : vec3(lightAt - px, _Depth);
    vec3 l = dot(toLight, toLight) > 1e-12 ? normalize(toLight) : vec3(0.0, 0.0, 1.0);
    float diffuse = max(dot(n, l), 0.0);
    vec3 r = reflect(-l, n);
    float spec = pow(max(r.z, 0.0), max(_Spec, 1.0)) * _Shine;

    vec4 base = texture(_InputTex, v_uv + n.xy * _Height * 0.1);
    vec3 light = _Ambient + (1.0 - _Ambient) * _Intensity * diffuse * _ColorLine.rgb;
    vec3 rgb = base.rgb * light + _Color_s.rgb * (_Intensity * spec) * base.a;
    vec4 outc = vec4(clamp(rgb, 0.0, 1.0), base.a);

    if (_ShowPoint == 1) {
        vec2 marker = clamp(lightAt, vec2(0.0), size);
        float ring = abs(length(px - marker) - 8.0);
        if (ring < 1.5) outc = vec4(1.0, 1.0, 1.0, 1.0);
        else if (ring < 3.0) outc = vec4(0.0, 0.0, 0.0, 1.0);
    }
    if (any(isnan(outc))) outc = base;
    return outc;
}
#pass 0 blend=off
void main() {
    vec2 size = bumpOutputSize();
    vec2 q = (v_uv * size - 0.5 * size) / bumpMapSize();
    q -= _Position.xy + _ScaleAndOffset.zw;
    float t = radians(_Angle);
    q = mat2(cos(t), -sin(t), sin(t), cos(t)) * q;
    vec2 s = _Scale * _ScaleAndOffset.xy;
    q = vec2(s.x != 0.0 ? q.x / s.x : 1e6, s.y != 0.0 ? q.y / s.y : 1e6);
    vec2 uv = q + 0.5;
    if (_MotionTileCount == 1) {
        uv = fract(uv);
    } else if (_MotionTileCount == 2) {
        uv = 1.0 - abs(mod(uv, 2.0) - 1.0);
    } else if (!(uv.x >= 0.0 && uv.y >= 0.0 && uv.x <= 1.0 && uv.y <= 1.0)) {
        fragColor = vec4(0.0);
        return;
    }
    fragColor = texture(_InputTexTransform, uv);
}
#pass 1 blend=off
void main() { fragColor = bumpShade(0); }
#pass 2 blend=off
void main() { fragColor = bumpShade(0); }
#pass 3 blend=off
void main() { fragColor = bumpShade(1); }
#pass 4 blend=off
void main() { fragColor = bumpShade(2); }
#pass 5 blend=off
void main() { fragColor = bumpShade(3); }
