// Median blur of radius 1 to 15, one horizontal and one vertical pass per radius.
// Pass 2(r - 1) is the horizontal median of radius r over _InputTex, its window scaled by
// _ScaleX; pass 2(r - 1) + 1 the vertical median of radius r scaled by _ScaleY (median.glsl).
// Every pass is the one template of median.glsl at its own radius.
#property _InputTex texture black
#property _BlurSigma int 1
#property _Stretch float 1.0
#property _ScaleX float 1.0
#property _ScaleY float 1.0
#pass 0 name=H1 blend=off
#define ORVIK_MEDIAN_RADIUS 1
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 1 name=V1 blend=off
#define ORVIK_MEDIAN_RADIUS 1
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 2 name=H2 blend=off
#define ORVIK_MEDIAN_RADIUS 2
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 3 name=V2 blend=off
#define ORVIK_MEDIAN_RADIUS 2
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 4 name=H3 blend=off
#define ORVIK_MEDIAN_RADIUS 3
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 5 name=V3 blend=off
#define ORVIK_MEDIAN_RADIUS 3
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 6 name=H4 blend=off
#define ORVIK_MEDIAN_RADIUS 4
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 7 name=V4 blend=off
#define ORVIK_MEDIAN_RADIUS 4
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 8 name=H5 blend=off
#define ORVIK_MEDIAN_RADIUS 5
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 9 name=V5 blend=off
#define ORVIK_MEDIAN_RADIUS 5
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 10 name=H6 blend=off
#define ORVIK_MEDIAN_RADIUS 6
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 11 name=V6 blend=off
#define ORVIK_MEDIAN_RADIUS 6
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 12 name=H7 blend=off
#define ORVIK_MEDIAN_RADIUS 7
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 13 name=V7 blend=off
#define ORVIK_MEDIAN_RADIUS 7
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 14 name=H8 blend=off
#define ORVIK_MEDIAN_RADIUS 8
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 15 name=V8 blend=off
#define ORVIK_MEDIAN_RADIUS 8
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 16 name=H9 blend=off
#define ORVIK_MEDIAN_RADIUS 9
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 17 name=V9 blend=off
#define ORVIK_MEDIAN_RADIUS 9
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 18 name=H10 blend=off
#define ORVIK_MEDIAN_RADIUS 10
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 19 name=V10 blend=off
#define ORVIK_MEDIAN_RADIUS 10
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 20 name=H11 blend=off
#define ORVIK_MEDIAN_RADIUS 11
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 21 name=V11 blend=off
#define ORVIK_MEDIAN_RADIUS 11
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 22 name=H12 blend=off
#define ORVIK_MEDIAN_RADIUS 12
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 23 name=V12 blend=off
#define ORVIK_MEDIAN_RADIUS 12
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 24 name=H13 blend=off
#define ORVIK_MEDIAN_RADIUS 13
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 25 name=V13 blend=off
#define ORVIK_MEDIAN_RADIUS 13
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 26 name=H14 blend=off
#define ORVIK_MEDIAN_RADIUS 14
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 27 name=V14 blend=off
#define ORVIK_MEDIAN_RADIUS 14
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 28 name=H15 blend=off
#define ORVIK_MEDIAN_RADIUS 15
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 29 name=V15 blend=off
#define ORVIK_MEDIAN_RADIUS 15
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
