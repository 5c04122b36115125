// One step of the rotation blur about _Anchor.xy (UV): the mean of 15 samples on the circle
// through the pixel, centred on it, 0.1 * _StepSize * _Amount radians apart (at the slider ends,
// step 0.01 and amount 100, +-0.7 radians a pass). Offsets from the anchor
// are measured with x scaled by _RatioWtoH (output width / height) so that circles are round in
// pixels. The mode is fixed: _Mode is kept on the material and not read.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Amount float 0
#property _StepSize float 0.0075
#property _RatioWtoH float 1.0
#property _Mode int 0
#property _Iterations int 4
#pass 0 name=RotationStep blend=off
void main() {
    vec2 c = _Anchor.xy;
    float r = max(_RatioWtoH, 1e-6);
    vec2 d = vec2((v_uv.x - c.x) * r, v_uv.y - c.y);
    float stepAngle = 0.1 * _StepSize * _Amount;
    vec4 sum = vec4(0.0);
    for (int k = -7; k <= 7; ++k) {
        float a = stepAngle * float(k);
        float cs = cos(a), sn = sin(a);
        vec2 q = vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
        sum += texture(_InputTex, c + vec2(q.x / r, q.y));
    }
    fragColor = sum / 15.0;
}
