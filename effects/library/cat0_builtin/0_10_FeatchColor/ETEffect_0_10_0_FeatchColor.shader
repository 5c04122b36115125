// Colour sampler: every output pixel is the mean colour of _InputTex inside the rectangle _Range
// (centre x, centre y, width, height, in pixels of the input whose size is _InputTexSize.xy, rows
// bottom-up), rotated by _Radian about its centre; the mean is taken over an 8 x 8 grid of sample
// points at the centres of the rectangle's cells. _Level is the motion-tile index of the caller.
#property _InputTex texture black
#property _Range vector 0 0 0 0
#property _InputTexSize vector 1 1 0 0
#property _Radian float 0.0
#property _Level int 0
#pass 0 blend=off
void main() {
    vec2 size = max(_InputTexSize.xy, vec2(1.0));
    float c = cos(_Radian), s = sin(_Radian);
    vec4 sum = vec4(0.0);
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            vec2 f = (vec2(float(i), float(j)) + 0.5) / 8.0 - 0.5;
            vec2 d = f * _Range.zw;
            vec2 p = _Range.xy + vec2(c * d.x - s * d.y, s * d.x + c * d.y);
            sum += texture(_InputTex, p / size);
        }
    }
    fragColor = sum / 64.0;
}
