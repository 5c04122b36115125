// ETEffect_1_19_1_mxPixelSort: the GPU pixel sort (pixel_sort.glsl). Passes: 0 the trigger
// mask (R8), 3 the window mask from pass 0's (the matte), 1 one step of the sort, 2 the gradient
// view, 4 the map view. _Rotation (the rotation the effect derives from _Angle) is received; the
// sort lines follow _Angle itself.
#property _InputTex texture black
#property _InputTexMask texture black
#property _Affect int 0
#property _Trigger int 0
#property _Sort int 0
#property _Angle float 0
#property _Threshold float 0.5
#property _Invert int 0
#property _Size int 1
#property _Length float 1
#property _Offset float 0
#property _Output int 0
#property _Iterations int 0
#property _Rotation matrix
#common
#ifdef ORVIK_FRAGMENT
#include "pixel_sort.glsl"
#endif
#pass 0 blend=off
void main() { fragColor = orvikPixelSortTrigger(ivec2(gl_FragCoord.xy)); }
#pass 1 blend=off
void main() { fragColor = orvikPixelSortStepPass(ivec2(gl_FragCoord.xy)); }
#pass 2 blend=off
void main() { fragColor = orvikPixelSortGradient(ivec2(gl_FragCoord.xy)); }
#pass 3 blend=off
void main() {
    float m = orvikPixelSortWindow(ivec2(gl_FragCoord.xy));
    fragColor = vec4(m, m, m, 1.0);
}
#pass 4 blend=off
void main() { fragColor = orvikPixelSortMap(ivec2(gl_FragCoord.xy)); }
