// Median blur of radius 26 to 35, one horizontal and one vertical pass per radius.
// Pass 2(r - 26) is the horizontal median of radius r over _InputTex, its window scaled by
// _ScaleX; pass 2(r - 26) + 1 the vertical median of radius r scaled by _ScaleY (median.glsl).
// Every pass is the one template of median.glsl at its own radius.
#property _InputTex texture black
#property _BlurSigma int 1
#property _Stretch float 1.0
#property _ScaleX float 1.0
#property _ScaleY float 1.0
#pass 0 name=H26 blend=off
#define ORVIK_MEDIAN_RADIUS 26
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 1 name=V26 blend=off
#define ORVIK_MEDIAN_RADIUS 26
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 2 name=H27 blend=off
#define ORVIK_MEDIAN_RADIUS 27
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 3 name=V27 blend=off
#define ORVIK_MEDIAN_RADIUS 27
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 4 name=H28 blend=off
#define ORVIK_MEDIAN_RADIUS 28
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 5 name=V28 blend=off
#define ORVIK_MEDIAN_RADIUS 28
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 6 name=H29 blend=off
#define ORVIK_MEDIAN_RADIUS 29
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 7 name=V29 blend=off
#define ORVIK_MEDIAN_RADIUS 29
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 8 name=H30 blend=off
#define ORVIK_MEDIAN_RADIUS 30
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 9 name=V30 blend=off
#define ORVIK_MEDIAN_RADIUS 30
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 10 name=H31 blend=off
#define ORVIK_MEDIAN_RADIUS 31
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 11 name=V31 blend=off
#define ORVIK_MEDIAN_RADIUS 31
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 12 name=H32 blend=off
#define ORVIK_MEDIAN_RADIUS 32
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 13 name=V32 blend=off
#define ORVIK_MEDIAN_RADIUS 32
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 14 name=H33 blend=off
#define ORVIK_MEDIAN_RADIUS 33
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 15 name=V33 blend=off
#define ORVIK_MEDIAN_RADIUS 33
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 16 name=H34 blend=off
#define ORVIK_MEDIAN_RADIUS 34
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 17 name=V34 blend=off
#define ORVIK_MEDIAN_RADIUS 34
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 18 name=H35 blend=off
#define ORVIK_MEDIAN_RADIUS 35
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 19 name=V35 blend=off
#define ORVIK_MEDIAN_RADIUS 35
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
