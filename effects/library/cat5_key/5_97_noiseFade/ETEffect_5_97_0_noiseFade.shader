// ETEffect_5_97_0_noiseFade: the noise fade, one pass.
// The picture is cut into square cells, _Intensity / 10 / _Size of them over its height, on a grid
// centred on the picture's centre moved by _Position.xy (fractions of the picture): the cell of a
// pixel is c = floor((uv - 0.5 - _Position.xy) (w / h, 1) _Intensity / (10 _Size)). Each cell reads
// one texel of _InputTexNoise, the cell shifted by the spread seed (37, 61) _Seed texels and
// repeated over the picture: n = red × 255 / 256, below 1. With the edge width e = 0.1 and
// k = _Strength (1 + e): a cell with n < k - e has faded (alpha × (1 - _Opacity)), a cell with
// k - e <= n < k shows _Color (alpha: input alpha × _Color.a), the others keep the input. Strength
// 0 keeps every cell, strength 1 fades every cell.
#property _InputTex texture black
#property _InputTexNoise texture black
#property _Color color 1 0.6 0 1
#property _Strength float 0.5
#property _Position vector 0 0 0 0
#property _Size float 1
#property _Seed int 1
#property _Opacity float 1
#property _Intensity int 500
#pass 0 name=Fade blend=off
void main() {
    vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    vec4 src = texture(_InputTex, uv);
    vec2 aspect = vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    float cells = float(max(_Intensity, 1)) / (10.0 * max(_Size, 0.01));
    ivec2 size = max(textureSize(_InputTexNoise, 0), ivec2(1));
    ivec2 p = ivec2(floor((uv - 0.5 - _Position.xy) * aspect * cells)) + _Seed * ivec2(37, 61);
    p -= size * ivec2(floor(vec2(p) / vec2(size)));  // a floored modulo (% is undefined for negatives)
    float n = texelFetch(_InputTexNoise, p, 0).r * (255.0 / 256.0);
    const float e = 0.1;
    float k = _Strength * (1.0 + e);
    if (n < k - e)
        fragColor = vec4(src.rgb, src.a * (1.0 - _Opacity));
    else if (n < k)
        fragColor = vec4(_Color.rgb, src.a * _Color.a);
    else
        fragColor = src;
}
