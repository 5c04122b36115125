// ETEffect_5_36_0_MX七彩粒子: the rainbow particles.
// Pass 0, the particles on opaque black: square cells of _ProgressB hundredths of the target's
// height, rising by half a cell per unit of _ProgressA; each cell's particle takes the texel of
// _InputTexNoise at the cell (wrapped) as its random values rnd: centre 0.25 + 0.5 rnd.xy in the
// cell, radius 0.25 (0.5 + 0.5 rnd.z) of a cell, an edge softened over the share _Feather / 3 of
// the radius (at least 0.001, at most 0.999), a twinkle 0.5 + 0.5 sin(2 pi (rnd.w + _ProgressA)),
// and a colour that cycles _Color1 -> _Color2 -> _Color5 -> _Color1 at fract(rnd.x + rnd.y +
// 0.2 _ProgressA); the colour times glow, twinkle, _Brightness and _IntensityAlpha, clamped.
// Pass 1: the layer _InputTex with its alpha times _Opacity.
#property _InputTex texture black
#property _InputTexNoise texture black
#property _Speed float 1
#property _Offset float 0
#property _ProgressA float 0
#property _ProgressB float 15
#property _Brightness float 1
#property _IntensityAlpha float 1
#property _Feather float 1
#property _Color1 color 0.4 0.1 0.2 1
#property _Color2 color 0.2 0 0.4 1
#property _Color5 color 0.4 0.3 0.2 1
#property _BlendMode int 0
#property _Opacity float 1
#pass 0 blend=off
vec3 particleColour(float k) {
    float s = k * 3.0;
    if (s < 1.0) return mix(_Color1.rgb, _Color2.rgb, s);
    if (s < 2.0) return mix(_Color2.rgb, _Color5.rgb, s - 1.0);
    return mix(_Color5.rgb, _Color1.rgb, s - 2.0);
}
void main() {
    float aspect = _ScreenParams.x / max(_ScreenParams.y, 1.0);
    float cellSize = max(_ProgressB, 1.0) * 0.01;
    vec2 p = vec2(v_uv.x * aspect, v_uv.y) / cellSize;
    p.y -= _ProgressA * 0.5;
    vec2 cell = floor(p);
    vec2 f = p - cell;
    vec2 noiseSize = vec2(textureSize(_InputTexNoise, 0));
    vec4 rnd = texelFetch(_InputTexNoise, ivec2(mod(cell, noiseSize)), 0);
    vec2 centre = 0.25 + 0.5 * rnd.xy;
    float radius = 0.25 * (0.5 + 0.5 * rnd.z);
    float soft = clamp(_Feather / 3.0, 0.001, 0.999);
    float glow = 1.0 - smoothstep(radius * (1.0 - soft), radius, length(f - centre));
    float twinkle = 0.5 + 0.5 * sin(6.2831853 * (rnd.w + _ProgressA));
    vec3 c = particleColour(fract(rnd.x + rnd.y + 0.2 * _ProgressA));
    fragColor = vec4(clamp(c * glow * twinkle * _Brightness * _IntensityAlpha, 0.0, 1.0), 1.0);
}
#pass 1 blend=off
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    fragColor = vec4(layer.rgb, layer.a * clamp(_Opacity, 0.0, 1.0));
}
