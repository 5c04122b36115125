// ETEffect_1_34_0_CCPowerPin (1_34_1, 1_34_2 and 1_34_3 run it too): the layer pinned to four
// corners through the homography _MatrixSize (corner_pin.glsl). Pass 0 the warp, pass 1 the warp
// with the corner markers, pass 2 the degenerate quad: transparent, with the markers on the
// corner properties when _ShowPoint is 1.
#property _InputTex texture black
#property _LeftTop vector 0 0 0 0
#property _RightTop vector 1 0 0 0
#property _RightBottom vector 1 1 0 0
#property _LeftBottom vector 0 1 0 0
#property _Amount float 2
#property _Ratio float 1
#property _Scale float 1
#property _PreviewSize vector 0 0 0 0
#property _MatrixSize matrix
#property _Size vector 0 0 0 0
#property _RatioWtoH float 1
#property _ShowPoint int 0
#pass 0 name=Warp blend=off
#vertex
#define ORVIK_CORNER_PIN_PASS 0
#include "corner_pin.glsl"
#fragment
#define ORVIK_CORNER_PIN_PASS 0
#include "corner_pin.glsl"
#pass 1 name=WarpMarkers blend=off
#vertex
#define ORVIK_CORNER_PIN_PASS 1
#include "corner_pin.glsl"
#fragment
#define ORVIK_CORNER_PIN_PASS 1
#include "corner_pin.glsl"
#pass 2 name=Degenerate blend=off
#define ORVIK_CORNER_PIN_PASS 2
#include "corner_pin.glsl"
