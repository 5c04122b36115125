// The quality test's view, pass 0: the reference _InputTex on the left half and the compared
// picture _InputTex1 on the right half, each squeezed into its half, in the channel view of _Mode
// (0 the colours, 1 alpha, 2 red, 3 green, 4 blue, one channel as grey), opaque. The bottom
// sixteenth of the height is the score bar: green from the left edge up to _Ratio (the score,
// clamped to 0..1), black beyond, so a score of 1 fills it and a score of 0 or below leaves it
// empty.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Mode int 0
#property _Ratio float 0
#pass 0 blend=off
vec3 channelView(vec4 c) {
    if (_Mode == 1) return vec3(c.a);
    if (_Mode == 2) return vec3(c.r);
    if (_Mode == 3) return vec3(c.g);
    if (_Mode == 4) return vec3(c.b);
    return c.rgb;
}
void main() {
    if (v_uv.y < 0.0625) {
        float filled = step(v_uv.x, clamp(_Ratio, 0.0, 1.0)) * step(0.0, _Ratio - 1e-6);
        fragColor = vec4(0.0, filled, 0.0, 1.0);
        return;
    }
    vec4 c = v_uv.x < 0.5 ? texture(_InputTex, vec2(v_uv.x * 2.0, v_uv.y))
                          : texture(_InputTex1, vec2(v_uv.x * 2.0 - 1.0, v_uv.y));
    fragColor = vec4(channelView(c), 1.0);
}
