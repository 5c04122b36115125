// The signed distance (a close bound) of the ellipsoid of radii r (each at least 1e-4) about the
// model origin, for the spheres of 5_71_3DSphere/.
float shapeEllipsoid(vec3 p, vec3 r) {
    r = max(r, vec3(1e-4));
    float k0 = length(p / r);
    float k1 = length(p / (r * r));
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -min(r.x, min(r.y, r.z));
}
