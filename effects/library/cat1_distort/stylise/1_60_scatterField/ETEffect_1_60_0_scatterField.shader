// ETEffect_1_60_0_scatterField: _Count layers of square elements scattered over the picture. p is
// the centred texture point, x times _RatioWtoH. The layers take the depth slots i = 0 (far) to
// _Count - 1 (near), z = (_Count - i - u) / _Count with u = fract(_Evolution), so they come nearer
// as _Evolution grows and the nearest is replaced by a new far one at each whole step (layer id =
// floor(_Evolution) - i). A layer's cells are q = (p + _Position.xy) x 8 _Scale x (0.5 + z), moved
// by randoms of its id; each cell holds an element with chance _Amount, placed by _RandomOffset,
// of half-size 0.5 _Size (1 - _RandomSize r), turned by _Angle plus _RandomAngle x 360 (r - 0.5)
// degrees; the randoms are texels of _InputTexNoise chosen by the cell, the id and _Seed. Its
// colour comes from the palette of _Style (= number of colours - 1 + 3 mode): t is a random
// (mode 0), the depth z (mode 1) or their mean (mode 2); one colour, two mixed by t, or three
// (t 0..0.5 the first two, 0.5..1 the last two), in RGB (_Type 0) or HSV (_Type 1); _Luma 1 and
// _Saturation 1 fix the HSV value and saturation to _Color1's. The element shows
// mix(picture, palette colour, _Fill) at the palette colour's alpha x (1 - _Fade z), fading in
// over the nearest 1 / _Count of depth, and is laid over what is below (far to near).
#property _InputTex texture black
#property _InputTexNoise texture black
#property _Position vector 0 0 0 0
#property _Amount float 0.3
#property _Scale float 1
#property _Size float 0.5
#property _Angle float 0
#property _Count int 15
#property _Fade float 1
#property _RandomOffset float 0
#property _RandomSize float 0
#property _RandomAngle float 0
#property _Seed float 0
#property _Fill float 1
#property _Color1 color 1 0 1 1
#property _Color2 color 1 1 0 1
#property _Color3 color 0 1 1 1
#property _Luma int 0
#property _Saturation int 0
#property _Type int 0
#property _Style int 0
#property _Number int 1
#property _Mode int 0
#property _Speed float 0
#property _Phase float 0
#property _Evolution float 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "lib/color.glsl"
#include "lib/alpha.glsl"
vec4 scatterNoise(vec2 cell) {
    ivec2 size = textureSize(_InputTexNoise, 0);
    ivec2 i = ivec2(mod(cell, vec2(size)));
    return texelFetch(_InputTexNoise, i, 0);
}
vec4 scatterMix(vec4 a, vec4 b, float t) {
    if (_Type == 1) return vec4(orvikHsvToRgb(mix(orvikRgbToHsv(a.rgb), orvikRgbToHsv(b.rgb), t)), mix(a.a, b.a, t));
    return mix(a, b, t);
}
vec4 scatterPalette(float t) {
    int number = _Style - 3 * (_Style / 3) + 1;
    vec4 c = _Color1;
    if (number == 2) c = scatterMix(_Color1, _Color2, t);
    else if (number == 3) c = t < 0.5 ? scatterMix(_Color1, _Color2, 2.0 * t) : scatterMix(_Color2, _Color3, 2.0 * t - 1.0);
    if (_Luma == 1 || _Saturation == 1) {
        vec3 hsv = orvikRgbToHsv(clamp(c.rgb, 0.0, 1.0));
        vec3 first = orvikRgbToHsv(clamp(_Color1.rgb, 0.0, 1.0));
        if (_Luma == 1) hsv.z = first.z;
        if (_Saturation == 1) hsv.y = first.y;
        c.rgb = orvikHsvToRgb(hsv);
    }
    return c;
}
void main() {
    vec4 src = texture(_InputTex, v_uv);
    vec4 acc = orvikPremultiply(src);
    vec2 p = (v_uv - 0.5) * vec2(_RatioWtoH, 1.0) + _Position.xy;
    int count = clamp(_Count, 1, 20);
    float n = float(count);
    float u = fract(_Evolution);
    float generation = floor(_Evolution);
    float seed = floor(_Seed);
    int mode = _Style / 3;
    for (int i = 0; i < count; ++i) {
        float z = (n - float(i) - u) / n;
        float id = generation - float(i);
        vec4 layerRandom = scatterNoise(vec2(id * 37.0 + seed * 11.0 + 5.0, id * 71.0 + seed * 3.0 + 9.0));
        float density = 8.0 * _Scale * (0.5 + z);
        vec2 q = p * density + layerRandom.xy * 256.0;
        float aa = density / _ScreenParams.y;
        float layerAlpha = (1.0 - _Fade * z) * smoothstep(0.0, 1.0 / n, z);
        vec2 base = floor(q);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                vec2 cell = base + vec2(float(dx), float(dy));
                vec4 r = scatterNoise(cell + layerRandom.zw * 256.0);
                if (!(r.x < _Amount)) continue;
                vec4 r2 = scatterNoise(cell + layerRandom.zw * 256.0 + vec2(128.0, 128.0));
                vec2 centre = cell + 0.5 + (r.yz - 0.5) * _RandomOffset;
                float half_ = 0.5 * _Size * (1.0 - _RandomSize * r.w);
                float a = radians(_Angle + _RandomAngle * 360.0 * (r2.x - 0.5));
                vec2 d = q - centre;
                d = vec2(cos(a) * d.x + sin(a) * d.y, -sin(a) * d.x + cos(a) * d.y);
                float cover = clamp((half_ - max(abs(d.x), abs(d.y))) / aa + 0.5, 0.0, 1.0);
                if (cover <= 0.0) continue;
                float t = mode == 0 ? r2.y : (mode == 1 ? z : 0.5 * (z + r2.y));
                vec4 colour = scatterPalette(t);
                float alpha = clamp(cover * colour.a * layerAlpha, 0.0, 1.0);
                vec3 rgb = mix(src.rgb, clamp(colour.rgb, 0.0, 1.0), _Fill);
                acc = vec4(rgb * alpha, alpha) + acc * (1.0 - alpha);
            }
        }
    }
    fragColor = orvikUnpremultiply(acc);
}
