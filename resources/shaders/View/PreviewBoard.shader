// The preview quad, which is also the background board: the displayed output (straight alpha)
// over the board. With USE_GRID the board is a checkerboard of cells _Scale screen pixels wide in
// the grey levels _Gray0 and _Gray1 and the quad is opaque; without it the output is laid over
// the screen's clear colour by its own alpha.
#property _MainTex texture black
#property _UseGrid float 0
#property _Scale float 16
#property _Gray0 float 1
#property _Gray1 float 0.8
#keywords USE_GRID
#pass 0 blend=alpha
void main() {
    vec4 src = texture(_MainTex, v_uv);
#ifdef USE_GRID
    float cell = max(_Scale, 1.0);
    vec2 index = floor(gl_FragCoord.xy / cell);
    float gray = mod(index.x + index.y, 2.0) < 0.5 ? _Gray0 : _Gray1;
    fragColor = vec4(mix(vec3(gray), src.rgb, src.a), 1.0);
#else
    fragColor = src;
#endif
}
