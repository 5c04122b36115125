// Optics compensation (cat1_distort/optics/1_3_opticsCompensation/): a lens distortion about a
// centre that leaves the picture's corners in place. A point is measured from the centre in units
// of the half diagonal, x scaled by the picture's width / height:
//   p = (uv - centre) x (ratio, 1) / halfDiagonal,  rho = |p|
// and read from the source at rho_s along the same direction, with k > 0 the strength:
//   barrel:     rho_s = tan(rho atan k) / k     (the centre bulges, rho = 1 stays 1)
//   pincushion: rho_s = atan(rho k) / atan k    (the centre shrinks, rho = 1 stays 1)
// zoom divides rho_s (1 keeps the size; 2 shows the middle twice as large). k below 1e-4 is no
// distortion. Reads outside the picture are transparent; a barrel read beyond the tangent's pole
// (rho atan k >= pi / 2) is transparent too.
float orvikOpticsSourceRadius(float rho, float k, bool barrel) {
    if (k < 1e-4) return rho;
    if (barrel) {
        float a = rho * atan(k);
        return a < 1.5707963 ? tan(a) / k : -1.0;
    }
    return atan(rho * k) / atan(k);
}

vec4 orvikOpticsCompensation(sampler2D tex, vec2 uv, vec2 centre, float ratio, float halfDiagonal, float k,
                             bool barrel, float zoom) {
    vec2 scale = vec2(ratio, 1.0) / halfDiagonal;
    vec2 p = (uv - centre) * scale;
    float rho = length(p);
    if (rho < 1e-6) return texture(tex, centre);
    float rs = orvikOpticsSourceRadius(rho, k, barrel);
    if (rs < 0.0) return vec4(0.0);
    vec2 q = centre + p * (rs / (rho * max(zoom, 1e-4))) / scale;
    if (q.x < 0.0 || q.y < 0.0 || q.x > 1.0 || q.y > 1.0) return vec4(0.0);
    return texture(tex, q);
}
