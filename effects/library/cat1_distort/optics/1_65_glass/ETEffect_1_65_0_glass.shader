// ETEffect_1_65_0_glass: the glass passes. The working frame has the proportions f = _Stretch.z
// (width / height) and the glass picture g = _Stretch.w. A frame point uv is placed on the glass by
//   q = R(-_Rotation) ((uv - 0.5 - _Offset.xy) x (f, 1)) / (f, 1),  glass uv = q / _Stretch.xy + 0.5
// (R(a) the turn by a degrees counter-clockwise, the offset in fractions of the frame, y up).
// The field is one channel (red; green holds a copy or the blurred field), 0 outside the glass.
//   pass 0: the coverage (alpha) of the glass picture _InputTexTransform at the glass uv of the
//           fitting stretch: (a, a, 0, 1);
//   pass 1: the mean of _InputTex1 over the (2k + 1)^2 taps spaced n / k pixels, k = _Iterations.z
//           (1 to 5), n = _Iterations.y whole pixels: (m, m, 0, 1);
//   pass 2: the smoothed field s = _InputTex1.r with its blur b = _InputTexTransform.r: (0.5 (s + b), b, 0, 1);
//   pass 4: the same from the unsmoothed field s = _InputTexTransform.r and its blur b = _InputTex1.r;
//   pass 3: the glass over _InputTex. The height c = field at the glass uv of the final stretch
//           (0 outside the field), its gradient d = (c(+x) - c(-x), c(+y) - c(-y)) / 2 over
//           _SampleRange field texels, the background bg = _InputTex at uv - 0.1 _Smooth d, the
//           light l = (cos _Angle1, sin _Angle1) cos _Angle (degrees), shade = clamp(10 d.l, -1, 1),
//           highlight = max(shade, 0) _Mirror _Intensity, dark = max(-shade, 0) _Reflect,
//           glass = clamp(mix(bg.rgb, _Color.rgb, _Opacity) (1 - dark) + _ColorA.rgb highlight, 0, 1),
//           result (mix(bg.rgb, glass, c), mix(bg.a, 1, c _Opacity)). Where the glass is flat
//           (d = 0) and full (c = 1) this is (mix(bg.rgb, _Color.rgb, _Opacity), mix(bg.a, 1, _Opacity));
//           away from it (c = 0) the background unchanged.
#property _InputTex texture black
#property _InputTexTransform texture black
#property _InputTex1 texture black
#property _Scale float 1
#property _Stretch vector 1 1 1 1
#property _Rotation float 0
#property _Offset vector 0 0 0 0
#property _Radius float 0.2
#property _BlurSize float 20
#property _Iterations vector 0 0 1 0
#property _Smooth float 1
#property _SampleRange int 2
#property _Reflect float 0.2
#property _Opacity float 0.2
#property _Mirror float 0.25
#property _Color color 1 1 1 1
#property _ColorA color 1 1 1 1
#property _Intensity float 1
#property _Angle float 45
#property _Angle1 float 45
#common
#ifdef ORVIK_FRAGMENT
vec2 glassUv(vec2 uv) {
    float f = _Stretch.z;
    float a = radians(-_Rotation);
    vec2 p = (uv - 0.5 - _Offset.xy) * vec2(f, 1.0);
    p = vec2(cos(a) * p.x - sin(a) * p.y, sin(a) * p.x + cos(a) * p.y);
    return p / vec2(f, 1.0) / _Stretch.xy + 0.5;
}
bool glassInside(vec2 uv) { return all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0))); }
float glassField(vec2 uv) { return glassInside(uv) ? texture(_InputTex1, uv).r : 0.0; }
#endif
#pass 0 name=Field blend=off
void main() {
    vec2 gu = glassUv(v_uv);
    float a = glassInside(gu) ? texture(_InputTexTransform, gu).a : 0.0;
    fragColor = vec4(a, a, 0.0, 1.0);
}
#pass 1 name=Smooth blend=off
void main() {
    int k = clamp(int(_Iterations.z), 1, 5);
    vec2 stepUv = (_Iterations.y / float(k)) * _InputTex1_TexelSize.xy;
    float sum = 0.0;
    for (int j = -5; j <= 5; ++j) {
        for (int i = -5; i <= 5; ++i) {
            if (abs(i) > k || abs(j) > k) continue;
            sum += texture(_InputTex1, v_uv + vec2(float(i), float(j)) * stepUv).r;
        }
    }
    float m = sum / float((2 * k + 1) * (2 * k + 1));
    fragColor = vec4(m, m, 0.0, 1.0);
}
#pass 2 name=Combine blend=off
void main() {
    float s = texture(_InputTex1, v_uv).r;
    float b = texture(_InputTexTransform, v_uv).r;
    fragColor = vec4(0.5 * (s + b), b, 0.0, 1.0);
}
#pass 3 name=Glass blend=off
void main() {
    vec2 fu = glassUv(v_uv);
    vec2 e = float(_SampleRange) * _InputTex1_TexelSize.xy;
    float c = glassField(fu);
    vec2 d = 0.5 * vec2(glassField(fu + vec2(e.x, 0.0)) - glassField(fu - vec2(e.x, 0.0)),
                        glassField(fu + vec2(0.0, e.y)) - glassField(fu - vec2(0.0, e.y)));
    vec4 bg = texture(_InputTex, v_uv - 0.1 * _Smooth * d);
    float a1 = radians(_Angle1);
    vec2 light = vec2(cos(a1), sin(a1)) * cos(radians(_Angle));
    float shade = clamp(10.0 * dot(d, light), -1.0, 1.0);
    float highlight = max(shade, 0.0) * _Mirror * _Intensity;
    float dark = max(-shade, 0.0) * _Reflect;
    vec3 glass = clamp(mix(bg.rgb, _Color.rgb, _Opacity) * (1.0 - dark) + _ColorA.rgb * highlight, 0.0, 1.0);
    fragColor = vec4(mix(bg.rgb, glass, c), mix(bg.a, 1.0, c * _Opacity));
}
#pass 4 name=CombineUnsmoothed blend=off
void main() {
    float s = texture(_InputTexTransform, v_uv).r;
    float b = texture(_InputTex1, v_uv).r;
    fragColor = vec4(0.5 * (s + b), b, 0.0, 1.0);
}
