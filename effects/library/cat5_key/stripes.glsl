// Parallel bands. A point's band coordinate is its position along the axis across the bands,
// measured in picture heights from the centre (the width scaled by the aspect ratio), the axis
// turned by an angle in degrees (0: the bands run vertically and the coordinate grows to the
// right; 90: the bands run horizontally and it grows downwards in texture space).
float orvikStripeAxis(vec2 uv, float ratioWtoH, float angleDegrees) {
    float ratio = ratioWtoH > 0.0 ? ratioWtoH : 1.0;
    vec2 p = (uv - 0.5) * vec2(ratio, 1.0);
    float r = radians(angleDegrees);
    return p.x * cos(r) + p.y * sin(r);
}

// Coverage of the band [0, share) of every unit period at coordinate c (in periods): 1 inside,
// 0 outside, the edges ramped linearly over soft periods (centred on the edge). A share of 0 or
// less covers nothing, 1 or more everything.
float orvikStripeCover(float c, float share, float soft) {
    if (share <= 0.0) return 0.0;
    if (share >= 1.0) return 1.0;
    float half_ = 0.5 * share;
    float d = abs(fract(c - half_ + 0.5) - 0.5);  // distance from the band's centre, wrapped
    if (soft <= 0.0) return d < half_ ? 1.0 : 0.0;
    return clamp((half_ - d) / soft + 0.5, 0.0, 1.0);
}

// Position inside the band [0, share) at coordinate c: 0 at its start, 1 at its end.
float orvikStripeInside(float c, float share) {
    return share > 0.0 ? clamp(fract(c) / min(share, 1.0), 0.0, 1.0) : 0.0;
}
