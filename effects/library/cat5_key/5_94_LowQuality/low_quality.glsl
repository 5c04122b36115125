// The low-quality look's blur and colour coarsening.

// Five taps of _InputTex about uv along dir, _BlurSize texels apart, averaged.
vec4 lowQualityBlur(vec2 uv, vec2 dir) {
    vec2 stepUv = dir * _BlurSize * _InputTex_TexelSize.xy;
    vec4 acc = vec4(0.0);
    for (int k = -2; k <= 2; ++k) acc += texture(_InputTex, uv + float(k) * stepUv);
    return acc / 5.0;
}

// Each colour channel rounded to L + 1 levels, L = 2 + 60 / _Iterations (none at 0 iterations).
vec4 lowQualityCoarsen(vec4 c) {
    if (_Iterations <= 0) return c;
    float levels = 2.0 + 60.0 / float(_Iterations);
    return vec4(floor(c.rgb * levels + 0.5) / levels, c.a);
}
