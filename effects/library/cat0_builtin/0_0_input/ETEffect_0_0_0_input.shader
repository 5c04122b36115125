// Input stage of an effect chain: _InputTex flipped and rotated (multiples of 90 degrees keep every
// pixel; other angles leave transparent corners). Pass 0 takes straight colours, pass 1
// premultiplied ones and returns them straight. _Premultiplied only selects the pass.
#property _InputTex texture black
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
    return etInside(uv) ? texture(_InputTex, uv) : vec4(0.0);
}
#pass 0 name=Straight blend=off
void main() { fragColor = etOriented(); }
#pass 1 name=Premultiplied blend=off
void main() {
    vec4 c = etOriented();
    fragColor = c.a > 0.0 ? vec4(clamp(c.rgb / c.a, 0.0, 1.0), c.a) : vec4(0.0);
}
