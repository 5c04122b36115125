// A 3D layer's coverage of a mask texel: included in the #common section of a shader whose header
// declares _MainTex, _Opacity, _ViewToQuad and _FrameSize (Render3D/OutputAlpha describes them).
#ifdef ORVIK_FRAGMENT
float zrCoverageOf(float alpha) { return clamp(alpha * clamp(_Opacity, 0.0, 1.0), 0.0, 1.0); }

// The projected image's alpha at frame pixel p (clamped to the frame, as a texture read is).
float zrFrameAlpha(ivec2 p) {
    vec2 frame = _FrameSize.xy;
    vec2 centre = (vec2(clamp(p, ivec2(0), ivec2(frame) - 1)) + 0.5) / frame * 2.0 - 1.0;
    vec3 q = (_ViewToQuad * vec4(centre, 1.0, 0.0)).xyz;
    if (q.z <= 0.0) return 0.0;
    vec2 uv = q.xy / q.z + 0.5;
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) return 0.0;
    return floor(texture(_MainTex, uv).a * 255.0 + 0.5) / 255.0;
}

float zrProjectedCoverage() {
    vec2 f = gl_FragCoord.xy / _ScreenParams.xy * _FrameSize.xy - 0.5;
    vec2 base = floor(f);
    vec2 w = f - base;
    ivec2 p = ivec2(base);
    float a = mix(mix(zrFrameAlpha(p), zrFrameAlpha(p + ivec2(1, 0)), w.x),
                  mix(zrFrameAlpha(p + ivec2(0, 1)), zrFrameAlpha(p + ivec2(1, 1)), w.x), w.y);
    return zrCoverageOf(a);
}
#endif
