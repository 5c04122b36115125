// Input stage that recolours transparent areas: _InputTex flipped top-bottom and rotated as the
// plain input stage does, then composited source-over onto the solid colour _Color (straight
// alpha), so transparent areas take _Color and opaque ones keep the image.
#property _InputTex texture black
#property _FlipVertical int 0
#property _Rotation float 0.0
#property _Color color 1 1 1 0
#pass 0 blend=off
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
void main() {
    vec2 uv = etInputUv(v_uv, false, _FlipVertical != 0);
    vec4 c = etInside(uv) ? texture(_InputTex, uv) : vec4(0.0);
    float ao = c.a + _Color.a * (1.0 - c.a);
    vec3 co = c.a * c.rgb + (1.0 - c.a) * _Color.a * _Color.rgb;
    fragColor = ao > 0.0 ? vec4(clamp(co / ao, 0.0, 1.0), ao) : vec4(_Color.rgb, 0.0);
}
