// The signed distance of an upright elliptic cylinder about the model's y axis (5_72_3DCylinder/,
// 5_85_3DHollowCylinder/): radii r in x and z (each at least 1e-4), half height h.
float shapeCylinder(vec3 p, vec2 r, float h) {
    r = max(r, vec2(1e-4));
    vec2 d = vec2((length(p.xz / r) - 1.0) * min(r.x, r.y), abs(p.y) - h);
    return min(max(d.x, d.y), 0.0) + length(max(d, 0.0));
}
