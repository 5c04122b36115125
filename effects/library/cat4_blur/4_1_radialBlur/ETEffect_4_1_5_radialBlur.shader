// One step of the zoom blur about _Anchor.xy (UV): the mean of 15 samples on the ray from the
// anchor through the pixel, centred on it, at the scales 1 + k * _StepSize * _Amount about the
// anchor (k = -7 .. 7). A scale about the anchor keeps rays whatever the aspect ratio, so
// _RatioWtoH is not needed here. The mode is fixed: _Mode is kept on the material and not read.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Amount float 0
#property _StepSize float 0.00012
#property _RatioWtoH float 1.0
#property _Mode int 1
#property _Iterations int 4
#pass 0 name=ZoomStep blend=off
void main() {
    vec2 c = _Anchor.xy;
    float stepScale = _StepSize * _Amount;
    vec4 sum = vec4(0.0);
    for (int k = -7; k <= 7; ++k)
        sum += texture(_InputTex, c + (v_uv - c) * (1.0 + stepScale * float(k)));
    fragColor = sum / 15.0;
}
