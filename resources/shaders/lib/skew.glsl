// The layer skew as the layer code precomputes it (ZRLayersCommonUtils::SetPropMaterialSkew):
// skew in radians, abcTheta the skew axis as the line a u + b v + c = 0 in frame uv with its
// angle theta, t1234 the quadrant flags, size the frame size, centre the layer centre (frame
// pixels about the frame centre). Returns the point p (the same pixels) sheared along the axis;
// skew 0 or an empty frame leaves it.
vec2 orvikLayerSkew(vec2 p, float skew, vec4 abcTheta, vec4 t1234, vec2 size, vec2 centre) {
    if (skew == 0.0 || size.x <= 0.0 || size.y <= 0.0) return p;
    float u = (p.x - centre.x) / size.x + 0.5;
    float v = (p.y - centre.y) / size.y + 0.5;
    float d = abcTheta.x * u + abcTheta.y * v + abcTheta.z;
    float l = sqrt(abcTheta.x * abcTheta.x + abcTheta.y * abcTheta.y);
    if (l <= 0.0) return p;
    float m = tan(abs(skew)) * abs(d / l);
    float ex = abs(sin(abcTheta.w) * m);
    float ey = abs(cos(abcTheta.w) * m);
    float sigma = (skew <= 0.0 ? 1.0 : -1.0) * (d <= 0.0 ? 1.0 : -1.0);
    vec2 e = vec2(sigma * ex, sigma * ey);
    vec2 dir = t1234.x == 1.0 ? vec2(1.0, -1.0)
             : (t1234.y == 1.0 ? vec2(1.0, 1.0) : (t1234.z == 1.0 ? vec2(-1.0, 1.0) : vec2(-1.0, -1.0)));
    vec2 uv = vec2(u, v) + dir * e;
    return vec2((uv.x - 0.5) * size.x + centre.x, (uv.y - 0.5) * size.y + centre.y);
}
