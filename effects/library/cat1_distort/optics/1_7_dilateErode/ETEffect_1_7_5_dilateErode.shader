// ETEffect_1_7_5_dilateErode: one iteration of a separable square max / min filter as two passes
// (morphology.glsl). Each pass reads _InputTex at the working size (the target's size) and
// takes, per channel, the max (dilation) or min (erosion) along x in the first pass of the pair
// and along y in the second. Iteration j runs with _Intensity = s x j and reaches
// R = floor(_Radius x 2 _Intensity + 0.5) pixels to each side, so n iterations reach about
// _Radius x s x n (n + 1) pixels. _Covered (set by the effect for every pass) is the reach of the
// earlier iterations together: the input is already the max / min over that many pixels to each
// side, so taps 2 _Covered + 1 apart cover every pixel of the interval (0: every offset is read).
// The taps are whole pixels of the working size, so the kernel is square without _RatioWtoH
// (width / height of the working size), which the effect stores for every pass.
// Passes: 0 / 1 four-channel dilation x / y, 2 / 3 four-channel erosion x / y; 4 to 7 the same
// for single-channel pictures (the red channel; written as (v, 0, 0, 1)).
#property _InputTex texture black
#property _Intensity float 0
#property _Radius int 4
#property _Iterations int 3
#property _RatioWtoH float 1
#property _Covered int 0
#common
#include "morphology.glsl"
#ifdef ORVIK_FRAGMENT
vec4 dilateErodeStep(bool horizontal, bool dilate) {
    ivec2 p = orvikMorphPixel(_InputTex, v_uv);
    int reach = orvikMorphReach(float(_Radius) * (2.0 * _Intensity));
    return orvikMorphLine(_InputTex, p, horizontal ? ivec2(1, 0) : ivec2(0, 1), reach, _Covered, dilate);
}
#endif
#pass 0 blend=off
void main() { fragColor = dilateErodeStep(true, true); }
#pass 1 blend=off
void main() { fragColor = dilateErodeStep(false, true); }
#pass 2 blend=off
void main() { fragColor = dilateErodeStep(true, false); }
#pass 3 blend=off
void main() { fragColor = dilateErodeStep(false, false); }
#pass 4 blend=off
void main() { fragColor = vec4(dilateErodeStep(true, true).r, 0.0, 0.0, 1.0); }
#pass 5 blend=off
void main() { fragColor = vec4(dilateErodeStep(false, true).r, 0.0, 0.0, 1.0); }
#pass 6 blend=off
void main() { fragColor = vec4(dilateErodeStep(true, false).r, 0.0, 0.0, 1.0); }
#pass 7 blend=off
void main() { fragColor = vec4(dilateErodeStep(false, false).r, 0.0, 0.0, 1.0); }
