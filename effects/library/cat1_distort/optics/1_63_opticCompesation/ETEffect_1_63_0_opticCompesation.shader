// ETEffect_1_63_0_opticCompesation: optical zoom. The lens centre is c = (0.5, 0.5) + _Offset.xy
// (UV of the output, y up). A pixel uv becomes the lens point
//   d = R(-_Angle) ((uv - c) x (ratio, 1)) / S / size,  ratio = target width / height,
//   S = _Scale.xy (components nearer 0 than 1e-4 taken as 1e-4 with their sign), size = max(_Size, 0.01),
// R(a) the turn by a degrees counter-clockwise. Each channel k (red -1, green 0, blue +1) averages
// N = clamp(_Iterations, 1, 15) reads at the lens points
//   d_i = d (1 + 0.01 _Warp |d|^2) (1 + t_i 0.02 _Strength) (1 + k 0.002 _Spread),
//   t_i = i / (N - 1) - 0.5 (0 for N = 1),
// each taken back to the picture (uv = c + R(_Angle) (d_i S size) / (ratio, 1); clamped reads).
// The alpha is the green reads' mean alpha.
#property _InputTex texture black
#property _Warp float 0
#property _Strength float 0.01
#property _Spread float 1
#property _Iterations int 10
#property _Size float 1
#property _Scale vector 1 1 0 0
#property _Angle float 0
#property _Offset vector 0 0 0 0
#pass 0 name=OpticalZoom blend=off
vec2 zoomTurn(vec2 v, float degrees) {
    float a = radians(degrees);
    float c = cos(a), s = sin(a);
    return vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}
float zoomSafe(float v) { return abs(v) < 1e-4 ? (v < 0.0 ? -1e-4 : 1e-4) : v; }
void main() {
    float ratio = _ScreenParams.x / _ScreenParams.y;
    vec2 c = vec2(0.5) + _Offset.xy;
    vec2 stretch = vec2(zoomSafe(_Scale.x), zoomSafe(_Scale.y));
    float size = max(_Size, 0.01);
    vec2 d = zoomTurn((v_uv - c) * vec2(ratio, 1.0), -_Angle) / stretch / size;
    float warp = 1.0 + 0.01 * _Warp * dot(d, d);
    int n = clamp(_Iterations, 1, 15);
    vec4 sum = vec4(0.0);
    float alpha = 0.0;
    for (int i = 0; i < 15; ++i) {
        if (i >= n) break;
        float t = n > 1 ? float(i) / float(n - 1) - 0.5 : 0.0;
        float blur = 1.0 + t * 0.02 * _Strength;
        for (int k = -1; k <= 1; ++k) {
            vec2 di = d * warp * blur * (1.0 + float(k) * 0.002 * _Spread);
            vec2 uv = c + zoomTurn(di * stretch * size, _Angle) / vec2(ratio, 1.0);
            vec4 s = texture(_InputTex, uv);
            if (k == -1) sum.r += s.r;
            if (k == 0) { sum.g += s.g; alpha += s.a; }
            if (k == 1) sum.b += s.b;
        }
    }
    fragColor = vec4(sum.rgb / float(n), alpha / float(n));
}
