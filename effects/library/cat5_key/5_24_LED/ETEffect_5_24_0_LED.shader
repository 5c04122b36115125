// ETEffect_5_24_0_LED: the LED lamps.
// The grid: a cell is _ScaleNext.xy of the texture (from the bottom-left corner); its lamp takes
// the first _TileSize.x by _TileSize.y share of it, the spacing the rest. A lamp is the circle
// (_Type 0) or the square (_Type 1) inscribed in its share, grown by _ScaleNext.z (its edge
// softened over a tenth of the lamp's half-size); its colour is _InputTex at the cell's centre
// times _Brightness, or _Color when _Fill is 1.
// Pass 0: the lamps of the layer _InputTex on transparent black.
// Pass 1: _InputTex x _Opacity + _InputTexBottom x _OpacityBottom, clamped.
// Pass 2: the lamps of _InputTex again, a share _Amount of them switched off: a lamp is off while
// fract(its noise value + _Evolution) is below _Amount (the noise value the red channel of
// _InputTexNoise at the cell's column and row, wrapped).
#property _InputTex texture black
#property _InputTexBottom texture black
#property _InputTexNoise texture black
#property _Fill int 0
#property _Color color 1 0.2 0 1
#property _Scale float 1
#property _Stretch vector 1 1 0 0
#property _Size vector 0 0 0 0
#property _Brightness float 1
#property _Type int 0
#property _Opacity1 float 1
#property _Opacity2 float 1
#property _Amount float 0
#property _Speed float 1
#property _Phase float 0
#property _BlurSize float 0
#property _Strength float 0
#property _TileSize vector 1 1 0 0
#property _ScaleNext vector 0.01 0.01 1 0
#property _Evolution float 0
#property _OpacityBottom float 1
#property _Opacity float 1
#common
vec2 ledCellSize() { return max(_ScaleNext.xy, vec2(1e-6)); }
vec2 ledCell(vec2 uv) { return floor(uv / ledCellSize()); }
// The share of the lamp covering uv (0 outside it).
float ledLampCover(vec2 uv) {
    vec2 f = fract(uv / ledCellSize());
    vec2 halfSize = max(_TileSize.xy * 0.5, vec2(1e-6));
    vec2 q = (f - halfSize) / halfSize / max(_ScaleNext.z, 1e-6);
    float r = _Type == 1 ? max(abs(q.x), abs(q.y)) : length(q);
    return 1.0 - smoothstep(0.9, 1.0, r);
}
vec4 ledLampColour(vec2 uv) {
    if (_Fill == 1) return _Color;
    vec2 centre = (ledCell(uv) + 0.5) * ledCellSize();
    vec4 c = texture(_InputTex, centre);
    return vec4(c.rgb * _Brightness, c.a);
}
vec4 ledLamp(vec2 uv) {
    float cover = ledLampCover(uv);
    vec4 c = ledLampColour(uv);
    return clamp(vec4(c.rgb * cover, c.a * cover), 0.0, 1.0);
}
#pass 0 blend=off
void main() { fragColor = ledLamp(v_uv); }
#pass 1 blend=off
void main() {
    fragColor = clamp(texture(_InputTex, v_uv) * _Opacity + texture(_InputTexBottom, v_uv) * _OpacityBottom, 0.0, 1.0);
}
#pass 2 blend=off
void main() {
    ivec2 noiseSize = textureSize(_InputTexNoise, 0);
    ivec2 cell = ivec2(ledCell(v_uv));
    float rnd = texelFetch(_InputTexNoise, ivec2(mod(vec2(cell), vec2(max(noiseSize, ivec2(1))))), 0).r;
    float on = fract(rnd + _Evolution) < _Amount ? 0.0 : 1.0;
    fragColor = ledLamp(v_uv) * on;
}
