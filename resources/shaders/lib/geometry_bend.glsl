// The layer frame of the bending effects of cat1_distort/geometry/ (fold, page turn, curl, curl
// circle): a turn by a rotation record r = (cos a, sin a, ...) applied in pixels, so that it stays
// round on any aspect, and the layer's own frame on a canvas: its zone (x0, y0, x1, y1) in UV of
// the canvas, y upwards, and on a vector layer the layer's turn about a centre.

// d (UV units of a canvas of `size` pixels) turned by the record r, in pixels.
vec2 orvikBendTurn(vec2 d, vec4 r, vec2 size) {
    vec2 q = d * size;
    return vec2(r.x * q.x - r.y * q.y, r.y * q.x + r.x * q.y) / size;
}

vec2 orvikBendTurnAbout(vec2 uv, vec2 centre, vec4 r, vec2 size) { return centre + orvikBendTurn(uv - centre, r, size); }

// The canvas point uv in the layer's frame, 0..1 over the zone; on a turned (vector) layer the
// layer's own turn is undone first (`revert` about `centre`).
vec2 orvikBendToLayer(vec2 uv, vec4 zone, vec2 centre, vec4 revert, bool turned, vec2 size) {
    vec2 p = turned ? orvikBendTurnAbout(uv, centre, revert, size) : uv;
    return (p - zone.xy) / max(zone.zw - zone.xy, vec2(1e-6));
}

// A point of the layer's frame back on the canvas (`apply` turns it with the layer).
vec2 orvikBendFromLayer(vec2 p, vec4 zone, vec2 centre, vec4 apply, bool turned, vec2 size) {
    vec2 uv = zone.xy + p * (zone.zw - zone.xy);
    return turned ? orvikBendTurnAbout(uv, centre, apply, size) : uv;
}

// The zone's width and height in pixels of the canvas.
vec2 orvikBendZonePixels(vec4 zone, vec2 size) { return max((zone.zw - zone.xy) * size, vec2(1e-3)); }

// A point p turned by `angle` radians (counter-clockwise, y upwards).
vec2 orvikBendRotate(vec2 p, float angle) {
    float c = cos(angle), s = sin(angle);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}
