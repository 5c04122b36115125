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

// One streak of a streak record (the 4 x 4 records of the halo rays and speed lines; GLSL
// indexes rec[column][row]): the rectangle x0..x1 by y0..y1 (row 0) beside the light point
// `anchor`, turned about it by the rotation of row 1 (cos a, sin -a), measured in pixel
// proportions of a target of size texSize. style 0 keeps the full thickness along the streak,
// style 1 tapers it to a needle tip; fade (1..20) steepens the fall-off from the start (10:
// linear). Returns (coverage 0..1 before the record's opacity, position along the streak 0..1,
// distance from the streak's middle line in half thicknesses).
vec3 lensStreak(vec2 uv, vec2 texSize, vec2 anchor, mat4 rec, int style, int fade) {
    vec2 d = lensAspect(uv - anchor, texSize);
    float c = rec[0][1];
    float s = rec[1][1];
    vec2 q = vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    float start = rec[0][0] - anchor.x;
    float len = rec[2][0] - rec[0][0];
    float mid = 0.5 * (rec[1][0] + rec[3][0]) - anchor.y;
    float halfTh = 0.5 * (rec[3][0] - rec[1][0]);
    if (len <= 0.0 || halfTh <= 0.0) return vec3(0.0);
    float along = (q.x - start) / len;
    if (along < 0.0 || along > 1.0) return vec3(0.0, along, 0.0);
    float width = style == 1 ? halfTh * (1.0 - along) : halfTh;
    // Thin streaks keep at least about a pixel of width; their coverage shrinks instead.
    float minHalf = 0.75 / max(texSize.y, 1.0);
    float drawn = max(width, minHalf);
    float across = abs(q.y - mid) / drawn;
    float profile = (1.0 - smoothstep(0.0, 1.0, across)) * (width / drawn);
    float fall = pow(max(1.0 - along, 0.0), float(max(fade, 1)) * 0.1);
    return vec3(profile * fall, along, across);
}

// The light axis points (_Anchor, _Anchor1, _Anchor2) are in the 0..1 space of the layer's content
// rectangle, the effect zone (x0, y0, x1, y1) of the texture (the whole texture until the canvas
// grows). uv of the texture in that space:
vec2 lensLayerUV(vec2 uv, vec4 zone) {
    return (uv - zone.xy) / max(zone.zw - zone.xy, vec2(1e-6));
}
// ... and the zone's size in pixels of a texture of size texSize.
vec2 lensLayerSize(vec2 texSize, vec4 zone) {
    return texSize * max(zone.zw - zone.xy, vec2(1e-6));
}

// A light colour as the blends of the light elements take it: its brightest channel becomes the
// coverage (black is transparent), the colour keeps its hue at full strength.
vec4 lensLightCoverage(vec3 light) {
    vec3 l = clamp(light, 0.0, 1.0);
    float m = max(max(l.r, l.g), l.b);
    return m > 0.0 ? vec4(l / m, m) : vec4(0.0);
}

// The layer over opaque black.
vec4 lensLayerOnBlack(vec4 c) {
    return vec4(c.rgb * c.a, 1.0);
}
