// What the dot generators (trail/6_30_circleTails, trail/6_31_rotatingDots) share: where a pixel
// sits in their plane, a dot's anti-aliased disc, and the glow source they hand the fast glow.

// The pixel at uv of a size-pixel target in units of the shorter side about the centre, moved
// by -offset, turned by -angle degrees and divided by the stretch (a stretch component near 0
// counts as 0.001 of its sign).
vec2 glowDotsPlace(vec2 uv, vec2 size, vec2 offset, float angleDeg, vec2 stretch) {
    vec2 p = (uv - 0.5) * size / max(min(size.x, size.y), 1.0) - offset;
    float a = radians(angleDeg);
    p = mat2(cos(a), -sin(a), sin(a), cos(a)) * p;
    vec2 s = vec2(abs(stretch.x) < 0.001 ? (stretch.x < 0.0 ? -0.001 : 0.001) : stretch.x,
                  abs(stretch.y) < 0.001 ? (stretch.y < 0.0 ? -0.001 : 0.001) : stretch.y);
    return p / s;
}

// Coverage 0..1 of a disc of the radius about centre, its edge one pixel (px) wide.
float glowDotsDisc(vec2 p, vec2 centre, float radius, float px) {
    return 1.0 - smoothstep(radius - px, radius + px, length(p - centre));
}

// The glow source: the dots' colour weighted by their coverage and the brightness b, with a
// white core of (b - 1) / 2 of the coverage (none at b = 1) so bright dots pass the glow's
// threshold whatever their colour, on opaque black (the unmultiply after the glow turns the
// black back into transparency).
vec4 glowDotsSource(vec4 dots, float brightness) {
    float b = clamp(brightness, 0.0, 3.0);
    return vec4(clamp(dots.rgb * dots.a * b + vec3(max(b - 1.0, 0.0) * 0.5 * dots.a), 0.0, 1.0), 1.0);
}
