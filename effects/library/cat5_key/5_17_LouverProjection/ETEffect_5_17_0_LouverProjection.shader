// ETEffect_5_17_0_LouverProjection and ETEffect_5_17_1_LouverProjection (the same program): the light of a venetian blind cast onto the layer.
// Pass 0: the strips. A pixel (in pixels) is taken back into the blind's plane by
//         _TransformMatrixInverse, measured in picture heights and turned by _Rotation (radians).
//         The plane is cut into cells, _Amount.x across and _Amount.y down per picture height,
//         each stretched by _Stretch; every cell holds one strip: a box of _Size of the cell's
//         width and 1 - _Distance.x of its height, its corners rounded by _Roundness. Light
//         (1 in every channel) inside the strip, 0 outside, anti-aliased over a pixel.
// Pass 1: the layer _InputTex lit by the processed strips in _InputTex1 (per channel L): its colour
//         darkened to 1 - _Shadow outside the light, plus _Color x _Brightness x L; alpha kept.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Size float 0.5
#property _Stretch vector 1 1 0 0
#property _Amount vector 2 1 0 0
#property _Distance vector 0.5 0 0 0
#property _Roundness float 0
#property _Rotation float 0
#property _Color color 1 1 1 1
#property _Brightness float 0.3
#property _Shadow float 1
#property _TransformMatrix matrix
// Read by the effect's code (geometry and the children), not by the passes.
#property _Direction vector 0 0 0 0
#property _Position vector 0 0 0 0
#property _Intensity float 0
#property _BlurSize float 20
#property _Strength float 0
#property _Angle float 0
#property _TransformMatrixInverse matrix
#pass 0 blend=off
void main() {
    vec4 q = _TransformMatrixInverse * vec4(v_uv * _ScreenParams.xy, 0.0, 1.0);
    float pxPerUnit = _ScreenParams.y;
    vec2 s = q.xy / pxPerUnit;
    float c = cos(_Rotation), sn = sin(_Rotation);
    s = vec2(c * s.x - sn * s.y, sn * s.x + c * s.y);
    vec2 stretch = max(abs(_Stretch.xy), vec2(1e-4));
    vec2 amount = max(abs(_Amount.xy), vec2(1e-4));
    vec2 cell = s * amount / stretch;
    vec2 f = fract(cell) - 0.5;
    vec2 halfSize = vec2(0.5 * clamp(_Size, 0.0, 1.0), 0.5 * clamp(1.0 - _Distance.x, 0.0, 1.0));
    float r = clamp(_Roundness, 0.0, 1.0) * min(halfSize.x, halfSize.y);
    vec2 e = abs(f) - (halfSize - r);
    float sdf = length(max(e, 0.0)) + min(max(e.x, e.y), 0.0) - r;  // in cell units
    // One pixel in cell units along the cell's shorter side.
    vec2 cellPx = pxPerUnit * stretch / amount;
    float aa = 0.5 / max(min(cellPx.x, cellPx.y), 1e-4);
    float light = (halfSize.x <= 0.0 || halfSize.y <= 0.0) ? 0.0 : clamp(0.5 - sdf / (2.0 * aa), 0.0, 1.0);
    fragColor = vec4(vec3(light), 1.0);
}
#pass 1 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 L = clamp(texture(_InputTex1, v_uv).rgb, 0.0, 1.0);
    vec3 lit = c.rgb * mix(vec3(1.0 - _Shadow), vec3(1.0), L) + _Color.rgb * _Brightness * L;
    fragColor = vec4(clamp(lit, 0.0, 1.0), c.a);
}
