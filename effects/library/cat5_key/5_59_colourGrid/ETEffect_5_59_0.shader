// ETEffect_5_59_0_MX彩色网格: a grid of coloured cells, blended over the layer by the effect. The
// frame is divided into _Scale cells across the height (pixel-true by the layer's aspect);
// _Mode 0 squares, 1 vertical stripes. A cell's hue is its hashed index quantised to _Intensity
// colours, turned by _ProgressB and animated by _ProgressA (one full turn per 10 units); the cell
// is lit by _Brightness and covered at _Alpha, with a thin dark seam between cells.
#property _InputTex texture black
#property _Speed float 10
#property _Offset float 0
#property _ProgressA float 0
#property _ProgressB float 2.5
#property _Scale float 10
#property _Brightness float 1
#property _Alpha float 1
#property _BlendMode int 0
#property _Mode int 0
#property _Intensity float 2
#pass 0 blend=off
vec3 colourGridHue(float h) {
    vec3 k = clamp(abs(fract(h + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    return k;
}
float colourGridHash(vec2 c) { return fract(sin(dot(c, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec2 size = vec2(textureSize(_InputTex, 0));
    float ratio = size.y > 0.0 ? size.x / size.y : 1.0;
    float cells = max(_Scale, 1.0);
    vec2 p = v_uv * vec2(ratio, 1.0) * cells;
    vec2 cell = floor(p);
    if (_Mode == 1) cell.y = 0.0;
    float colours = max(floor(_Intensity), 1.0);
    float h = floor(colourGridHash(cell) * colours) / colours;
    h = fract(h + _ProgressB / 10.0 + _ProgressA / 10.0);
    vec3 c = colourGridHue(h) * max(_Brightness, 0.0);
    vec2 f = abs(fract(p) - 0.5);
    float edge = _Mode == 1 ? f.x : max(f.x, f.y);
    float seam = smoothstep(0.5, 0.44, edge);
    fragColor = vec4(clamp(c * seam, 0.0, 1.0), clamp(_Alpha, 0.0, 1.0));
}
