// The cloud noises over the lattice of a noise picture (6_5_3, 6_5_5): the functions their passes
// share. The including shader declares the properties they read.
#include "fractal_noise.glsl"
#ifdef ORVIK_FRAGMENT
float orvikPictureNoiseFinish() {
    return orvikFractalShape(texture(_InputTexBottom, v_uv).r, _Contrast, _Brightness, _Invert);
}
float orvikPictureNoiseOctave() {
    vec2 p = orvikFractalPoint(v_uv, _Offset.xy, _RatioWtoH, _Rotation, vec2(_Scale)) * 8.0;
    float octave = orvikFractalLatticeRead(_InputTex1, p, _Fade);
    float bottom = texture(_InputTexBottom, v_uv).r;
    return orvikFractalAccumulate(bottom, octave, _Amplitude);
}
float orvikPictureNoiseLattice(int fade) {
    return orvikFractalPictureLattice(texelFetch(_InputTex1, ivec2(gl_FragCoord.xy), 0), _Evolution, fade);
}
float orvikPictureNoiseSmooth(ivec2 axis) {
    return orvikFractalSmoothLattice(_InputTexBottom, ivec2(gl_FragCoord.xy), axis, _Radius);
}
#endif
