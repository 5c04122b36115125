// Helpers the lens-light elements share: distances in pixel proportions, the spectrum colour, the
// handle marks of the editor.

// uv (0..1 texture space) scaled so that one unit on x equals one unit on y in pixels of a
// target of size texSize: x is multiplied by the aspect ratio width / height.
vec2 lensAspect(vec2 uv, vec2 texSize) {
    return vec2(uv.x * texSize.x / max(texSize.y, 1.0), uv.y);
}

// A rainbow colour: t in 0..1 runs once through the hues, repeated density times and shifted by
// phase (in hundredths of a cycle).
vec3 lensSpectrum(float t, float density, float phase) {
    float h = fract(t * density + phase * 0.01);
    vec3 c = clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return c;
}

// The element's colour: the single colour (type 0) or the spectrum at t (type 1).
vec3 lensElementColor(int type, vec4 color, float t, float density, float phase) {
    return type == 1 ? lensSpectrum(t, density, phase) : color.rgb;
}

// Coverage (0..1) of an editor handle at p (0..1 texture space): a ring of about 7 px radius with
// a dot in its middle, for a target of size texSize.
float lensHandleMark(vec2 uv, vec2 p, vec2 texSize) {
    vec2 d = (uv - p) * texSize;
    float r = length(d);
    float ring = 1.0 - smoothstep(1.0, 2.0, abs(r - 7.0));
    float dot0 = 1.0 - smoothstep(2.0, 3.0, r);
    return max(ring, dot0);
}
