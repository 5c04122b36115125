// ETEffect_5_22_0_gridWipe: the input wiped through a grid of _TileSize cells across the height,
// turned by _Angle degrees about _Anchor (x in pixel-true units by _RatioWtoH). A cell's progress
// is local = clamp(_Transition (1 + B) - B d, 0, 1), B = _BorderWidth and d its centre's distance
// from the anchor over half the diagonal (limited to 1), so the wipe spreads outwards from the
// anchor. _Type is the shape (0 square, 1 circle, 2 diamond) of size 1 covering the whole cell:
// _Invert 0 keeps the shape of size 1 - local (the cells shrink away), 1 wipes the shape of size
// local (holes grow in the cells).
#property _InputTex texture black
#property _Transition float 0.25
#property _Anchor vector 0.5 0.5 0 0
#property _Angle float 0
#property _BorderWidth float 0.5
#property _TileSize float 10
#property _Type int 0
#property _Invert int 0
#property _RatioWtoH float 1
#pass 0 blend=off
bool gridWipeInside(vec2 f, float size) {
    if (size <= 0.0) return false;
    if (_Type == 1) return length(f) <= 0.70711 * size + 1e-5;
    if (_Type == 2) return abs(f.x) + abs(f.y) <= size + 1e-5;
    return max(abs(f.x), abs(f.y)) <= 0.5 * size + 1e-5;
}
void main() {
    float ratio = _RatioWtoH > 0.0 ? _RatioWtoH : 1.0;
    float a = radians(_Angle);
    vec2 p = (v_uv - _Anchor.xy) * vec2(ratio, 1.0);
    p = vec2(cos(a) * p.x + sin(a) * p.y, -sin(a) * p.x + cos(a) * p.y);
    float tiles = max(_TileSize, 1.0);
    vec2 cell = p * tiles;
    vec2 f = fract(cell) - 0.5;
    vec2 centre = (floor(cell) + 0.5) / tiles;
    float d = min(length(centre) / length(vec2(ratio, 1.0) * 0.5), 1.0);
    float local = clamp(_Transition * (1.0 + _BorderWidth) - _BorderWidth * d, 0.0, 1.0);
    bool keep = _Invert == 0 ? gridWipeInside(f, 1.0 - local) : !gridWipeInside(f, local);
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(c.rgb, keep ? c.a : 0.0);
}
