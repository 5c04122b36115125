// ETEffect_1_40_0_CRTTV: the retro TV picture. Rows are counted in bands of _Frequency output
// pixels; every second band is shifted right by _Intensity (a fraction of the width) and darkened
// by 0.25 x _Affect (the interlace). _Amount interference bars of height _TileSize roll upwards
// with the time t = _TimeDate x _Speed / _Distance (one pass every _Distance), each pushing the
// rows under it sideways by _Strength x sin(pi x depth into the bar). The red and blue channels
// are read _IntensityRed / 10 output pixels to either side (colour fringing). The picture flickers
// by _Amplitude x 0.08 of its brightness, towards a warm tint by _Tonal; the columns carry red,
// green and blue stripes (the other two channels at 0.85, by _Opacity) and the noise picture _InputTex1 (the colour grain over black,
// values 0 to 0.25, mean 0.0625) is added around its mean by 0.8 x _Noise.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Frequency int 2
#property _Intensity float 0.001
#property _Speed float 0.025
#property _Distance float 1
#property _Strength float 0.025
#property _TileSize float 0.15
#property _Amount int 1
#property _Affect float 1
#property _Amplitude float 1
#property _Tonal float 1
#property _Opacity float 1
#property _IntensityRed float 0
#property _Noise float 1
#property _TimeDate float 0
#pass 0 blend=off
float crtBarPush(float y, float t) {
    float push = 0.0;
    float height = max(_TileSize, 1e-4);
    for (int k = 0; k < 10; ++k) {
        if (k >= _Amount) break;
        float top = fract(t + float(k) / float(max(_Amount, 1)));
        // Depth into the bar below its top edge, wrapped around the picture.
        float depth = fract(top - y + 1.0) / height;
        if (depth < 1.0) push += _Strength * sin(3.14159265 * depth);
    }
    return push;
}
void main() {
    vec2 uv = v_uv;
    float band = floor(gl_FragCoord.y / float(max(_Frequency, 1)));
    bool odd = mod(band, 2.0) >= 1.0;
    if (odd) uv.x += _Intensity;
    float t = _TimeDate * _Speed / max(_Distance, 1e-4);
    uv.x += crtBarPush(uv.y, t);
    float fringe = _IntensityRed / 10.0 / _ScreenParams.x;
    vec4 c = texture(_InputTex, uv);
    c.r = texture(_InputTex, uv + vec2(fringe, 0.0)).r;
    c.b = texture(_InputTex, uv - vec2(fringe, 0.0)).b;
    vec3 rgb = c.rgb;
    if (odd) rgb *= 1.0 - 0.25 * _Affect;
    float flicker = 1.0 + _Amplitude * 0.08 * sin(_TimeDate * 2.3) * sin(_TimeDate * 0.7 + 1.0);
    rgb *= mix(vec3(flicker), vec3(flicker, 0.5 * (1.0 + flicker), 1.0), _Tonal);
    int column = int(mod(gl_FragCoord.x, 3.0));
    vec3 stripe = column == 0 ? vec3(1.0, 0.85, 0.85) : (column == 1 ? vec3(0.85, 1.0, 0.85) : vec3(0.85, 0.85, 1.0));
    rgb *= mix(vec3(1.0), stripe, _Opacity);
    rgb += (texture(_InputTex1, v_uv).rgb - 0.0625) * _Noise * 0.8;
    fragColor = vec4(clamp(rgb, 0.0, 1.0), c.a);
}
