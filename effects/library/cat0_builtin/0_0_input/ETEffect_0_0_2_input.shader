// Input stage with a mask: as the plain input stage, and the alpha is scaled by the mask
// _InputTexMask (its red channel times its alpha, so single-channel masks work too), sampled at
// the same flipped and rotated position. Pass 0 straight input, pass 1 premultiplied input.
#property _InputTex texture black
#property _InputTexMask texture white
#property _FlipVertical int 0
#property _FlipHorizontal int 0
#property _Rotation float 0.0
#property _Premultiplied int 0
#common
// Sampling position of the output point uv: the image is rotated counter-clockwise by _Rotation
// degrees about its centre, then mirrored (left-right, top-bottom) as the flips ask.
vec2 etInputUv(vec2 uv, bool flipH, bool flipV) {
    float r = radians(_Rotation);
    vec2 p = uv - 0.5;
    vec2 q = vec2(cos(r) * p.x + sin(r) * p.y, -sin(r) * p.x + cos(r) * p.y);
    if (flipH) q.x = -q.x;
    if (flipV) q.y = -q.y;
    return q + 0.5;
}
bool etInside(vec2 uv) { return all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0))); }
vec4 etOriented() {
    vec2 uv = etInputUv(v_uv, _FlipHorizontal != 0, _FlipVertical != 0);
    if (!etInside(uv)) return vec4(0.0);
    vec4 m = texture(_InputTexMask, uv);
    vec4 c = texture(_InputTex, uv);
    return vec4(c.rgb, c.a * clamp(m.r * m.a, 0.0, 1.0));
}
#pass 0 name=Straight blend=off
void main() { fragColor = etOriented(); }
#pass 1 name=Premultiplied blend=off
void main() {
    vec2 uv = etInputUv(v_uv, _FlipHorizontal != 0, _FlipVertical != 0);
    vec4 c = etInside(uv) ? texture(_InputTex, uv) : vec4(0.0);
    vec4 m = etInside(uv) ? texture(_InputTexMask, uv) : vec4(0.0);
    vec3 straight = c.a > 0.0 ? clamp(c.rgb / c.a, 0.0, 1.0) : vec3(0.0);
    float a = c.a * clamp(m.r * m.a, 0.0, 1.0);
    fragColor = a > 0.0 ? vec4(straight, a) : vec4(0.0);
}
