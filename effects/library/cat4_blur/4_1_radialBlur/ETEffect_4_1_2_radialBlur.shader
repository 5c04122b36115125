// Radial blur about the anchor (_AnchorX, _AnchorY) (UV). Offsets from the anchor are measured
// with x scaled by _RatioWtoH (output width / height) so that circles are round in pixels.
// Pass 0 (rotation): the mean of 32 samples on the circle through the pixel, over an arc of
// _Amount degrees (0 to 100) centred on the pixel.
// Pass 1 (zoom): the mean of 32 samples on the ray from the anchor, from the pixel towards the
// anchor over _Amount percent (0 to 100) of the distance.
#property _InputTex texture black
#property _AnchorX float 0.5
#property _AnchorY float 0.5
#property _Amount float 0
#property _RatioWtoH float 1.0
#property _Mode int 0
#common
const int kRadialSamples = 32;
#pass 0 name=Rotation blend=off
void main() {
    vec2 c = vec2(_AnchorX, _AnchorY);
    float r = max(_RatioWtoH, 1e-6);
    vec2 d = vec2((v_uv.x - c.x) * r, v_uv.y - c.y);
    float arc = radians(clamp(_Amount, 0.0, 360.0));
    vec4 sum = vec4(0.0);
    for (int k = 0; k < kRadialSamples; ++k) {
        float a = arc * (float(k) / float(kRadialSamples - 1) - 0.5);
        float cs = cos(a), sn = sin(a);
        vec2 q = vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
        sum += texture(_InputTex, c + vec2(q.x / r, q.y));
    }
    fragColor = sum / float(kRadialSamples);
}
#pass 1 name=Zoom blend=off
void main() {
    vec2 c = vec2(_AnchorX, _AnchorY);
    float s = clamp(_Amount / 100.0, 0.0, 1.0);
    vec4 sum = vec4(0.0);
    for (int k = 0; k < kRadialSamples; ++k) {
        float f = 1.0 - s * float(k) / float(kRadialSamples - 1);
        sum += texture(_InputTex, c + (v_uv - c) * f);
    }
    fragColor = sum / float(kRadialSamples);
}
