// The warp chroma blur. Expects the including file to declare _InputTex, _InputTexA (the luma map),
// _StepSize, _Anchor, _Angle (radians), _ScaleZ and _RatioWtoH.
//   map(uv)   = Rec. 601 luma of the layer's colour, 0..1
//   shift(uv) = ((uv - anchor) * 0.1 + (cos a, sin a) * 0.05 / (ratio, 1)) * _ScaleZ * map(uv)
//   sample i of N = _StepSize at uv - shift * i / (N - 1), premultiplied by its alpha
//   step i belongs to band k = min(floor(3 i / N), 2) and is weighted by the colour of band k
//   rgb = sum(w_k * premultiplied rgb_i) / norm, alpha = mean alpha; the result is straight colour.
float warpChromaMap(vec4 c) { return clamp(dot(c.rgb, vec3(0.299, 0.587, 0.114)), 0.0, 1.0); }

// The weighted sum of the premultiplied steps (rgb) with the mean alpha (a); `sumWeights` the sum
// of the weights used per channel.
vec4 warpChromaSteps(vec2 uv, vec3 c1, vec3 c2, vec3 c3, out vec3 sumWeights) {
    int n = max(_StepSize, 3);
    float m = texture(_InputTexA, uv).r;
    vec2 dir = vec2(cos(_Angle), sin(_Angle)) / vec2(max(_RatioWtoH, 1e-4), 1.0);
    vec2 shift = ((uv - _Anchor.xy) * 0.1 + dir * 0.05) * _ScaleZ * m;
    vec3 acc = vec3(0.0);
    float alpha = 0.0;
    sumWeights = vec3(0.0);
    for (int i = 0; i < n; ++i) {
        vec4 s = texture(_InputTex, uv - shift * (float(i) / float(n - 1)));
        int band = min((3 * i) / n, 2);
        vec3 w = band == 0 ? c1 : (band == 1 ? c2 : c3);
        acc += w * s.rgb * s.a;
        alpha += s.a;
        sumWeights += w;
    }
    return vec4(acc, alpha / float(n));
}

// Straight colour from the weighted premultiplied sum and the per-channel normaliser.
vec4 warpChromaResolve(vec4 steps, vec3 norm) {
    vec3 premul = vec3(norm.r > 1e-6 ? steps.r / norm.r : 0.0, norm.g > 1e-6 ? steps.g / norm.g : 0.0,
                       norm.b > 1e-6 ? steps.b / norm.b : 0.0);
    vec3 rgb = steps.a > 1e-6 ? premul / steps.a : vec3(0.0);
    return vec4(clamp(rgb, 0.0, 1.0), steps.a);
}
