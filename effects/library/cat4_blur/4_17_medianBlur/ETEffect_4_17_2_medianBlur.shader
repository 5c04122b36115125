// Median blur of radius 16 to 25, one horizontal and one vertical pass per radius.
// Pass 2(r - 16) is the horizontal median of radius r over _InputTex, its window scaled by
// _ScaleX; pass 2(r - 16) + 1 the vertical median of radius r scaled by _ScaleY (median.glsl).
// Every pass is the one template of median.glsl at its own radius.
#property _InputTex texture black
#property _BlurSigma int 1
#property _Stretch float 1.0
#property _ScaleX float 1.0
#property _ScaleY float 1.0
#pass 0 name=H16 blend=off
#define ORVIK_MEDIAN_RADIUS 16
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 1 name=V16 blend=off
#define ORVIK_MEDIAN_RADIUS 16
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 2 name=H17 blend=off
#define ORVIK_MEDIAN_RADIUS 17
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 3 name=V17 blend=off
#define ORVIK_MEDIAN_RADIUS 17
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 4 name=H18 blend=off
#define ORVIK_MEDIAN_RADIUS 18
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 5 name=V18 blend=off
#define ORVIK_MEDIAN_RADIUS 18
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 6 name=H19 blend=off
#define ORVIK_MEDIAN_RADIUS 19
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 7 name=V19 blend=off
#define ORVIK_MEDIAN_RADIUS 19
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 8 name=H20 blend=off
#define ORVIK_MEDIAN_RADIUS 20
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 9 name=V20 blend=off
#define ORVIK_MEDIAN_RADIUS 20
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 10 name=H21 blend=off
#define ORVIK_MEDIAN_RADIUS 21
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 11 name=V21 blend=off
#define ORVIK_MEDIAN_RADIUS 21
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 12 name=H22 blend=off
#define ORVIK_MEDIAN_RADIUS 22
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 13 name=V22 blend=off
#define ORVIK_MEDIAN_RADIUS 22
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 14 name=H23 blend=off
#define ORVIK_MEDIAN_RADIUS 23
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 15 name=V23 blend=off
#define ORVIK_MEDIAN_RADIUS 23
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 16 name=H24 blend=off
#define ORVIK_MEDIAN_RADIUS 24
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 17 name=V24 blend=off
#define ORVIK_MEDIAN_RADIUS 24
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
#pass 18 name=H25 blend=off
#define ORVIK_MEDIAN_RADIUS 25
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(1, 0), _ScaleX); }
#pass 19 name=V25 blend=off
#define ORVIK_MEDIAN_RADIUS 25
#include "median.glsl"
void main() { fragColor = orvikMedian(_InputTex, ivec2(0, 1), _ScaleY); }
