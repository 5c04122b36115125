// A 3D layer's coverage of a mask texel: included in the #common section of a shader whose header
// declares _MainTex, _Opacity, _ViewToQuad and _FrameSize (Render3D/OutputAlpha describes them).
#ifdef ORVIK_FRAGMENT
float zrCoverageOf(float alpha) { return clamp(alpha * clamp(_Opacity, 0.0, 1.0), 0.0, 1.0); }

// The unit quad's homogeneous coordinates (x, y, 1/w) under the point of the view at normalised
// device coordinates ndc.
vec3 zrQuadAt(vec2 ndc) { return (_ViewToQuad * vec4(ndc, 1.0, 0.0)).xyz; }

// Whether the centre of frame pixel p (clamped to the frame, as a texture read is) lies on the
// quad in front of the camera.
float zrFramePixelOnQuad(ivec2 p) {
    vec2 frame = _FrameSize.xy;
    vec3 q = zrQuadAt((vec2(clamp(p, ivec2(0), ivec2(frame) - 1)) + 0.5) / frame * 2.0 - 1.0);
    if (q.z <= 0.0) return 0.0;
    vec2 uv = q.xy / q.z + 0.5;
    return uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0 ? 0.0 : 1.0;
}

// The bilinear sample, at the mask texel, of the frame-sized projection whose pixels hold the
// image where their centre lies on the quad and transparent black elsewhere: the four frame
// pixels around the texel weigh in by whether they lie on the quad, and the image's alpha
// (stored at 8 bits, as the frame would hold it) is read once, under the texel's centre. Where
// the image's alpha is the same under the four pixels (an opaque image, or any image away from
// its soft edges) this is the sample of the frame itself; one image read instead of four.
float zrProjectedCoverage() {
    vec2 at = gl_FragCoord.xy / _ScreenParams.xy;
    vec2 f = at * _FrameSize.xy - 0.5;
    vec2 base = floor(f);
    vec2 w = f - base;
    ivec2 p = ivec2(base);
    float on = mix(mix(zrFramePixelOnQuad(p), zrFramePixelOnQuad(p + ivec2(1, 0)), w.x),
                   mix(zrFramePixelOnQuad(p + ivec2(0, 1)), zrFramePixelOnQuad(p + ivec2(1, 1)), w.x), w.y);
    vec3 q = zrQuadAt(at * 2.0 - 1.0);
    vec2 uv = q.z > 0.0 ? clamp(q.xy / q.z + 0.5, 0.0, 1.0) : vec2(0.5);
    float alpha = floor(texture(_MainTex, uv).a * 255.0 + 0.5) / 255.0;
    return zrCoverageOf(on * alpha);
}
#endif
