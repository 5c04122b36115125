// The low-polygon trace. Pass 0 shows _InputTex (the base picture when faces are off). Pass 1 is
// one triangle mesh (pixel-space vertices seen by the trace's perspective camera) filled with
// one flat colour: the mean of _InputTex at its three corners and its mid (_ShowPoint: the
// corners in texture coordinates). Passes 2 and 3 draw _PointColor marks (style _PointMode,
// size _PointSize) at the first _Amount1 points of _ColorZoneArr (x, y pairs in pixels, two to
// a vector) over _InputTex, pass 3 for a full list of 1000; passes 4 and 5 draw _ColorLine lines
// of width _WidthLine along the first _Amount1 segments (x1, y1, x2, y2 in pixels, one to a
// vector), pass 5 for 500.
#property _InputTex texture black
#property _InputTexNoise texture black
#property _Threshold float 0.5
#property _StepSize float 0.05
#property _Distance float 0
#property _Triangle int 1
#property _EdgeThin int 1
#property _Mode int 0
#property _BlendMode int 0
#property _Line int 0
#property _ColorLine color 1 1 1 1
#property _WidthLine float 0.02
#property _Point int 0
#property _PointColor color 0.686 0.882 0.98 1
#property _PointSize float 0.02
#property _PointMode int 0
#property _Width int 1
#property _Height int 1
#property _ShowPoint float[6]
#property _ColorZoneArr vector[500]
#property _Amount1 int 0
#common
#include "polytrace_marks.glsl"
#ifdef ORVIK_FRAGMENT

vec4 drawMarks(int count) {
    vec4 colour = texture(_InputTex, v_uv);
    vec2 size = _ScreenParams.xy;
    vec2 p = v_uv * size;
    float r = polytraceMarkRadius(size);
    for (int i = 0; i < 1000; ++i) {
        if (i >= count) break;
        vec4 pair = _ColorZoneArr[i / 2];
        vec2 c = (i % 2 == 0) ? pair.xy : pair.zw;
        if (polytraceOnMark(p, c, r, _PointMode)) return _PointColor;
    }
    return colour;
}

vec4 drawLines(int count) {
    vec4 colour = texture(_InputTex, v_uv);
    vec2 size = _ScreenParams.xy;
    vec2 p = v_uv * size;
    float half_ = polytraceLineHalfWidth(size);
    for (int i = 0; i < 500; ++i) {
        if (i >= count) break;
        vec4 segment = _ColorZoneArr[i];
        vec2 a = segment.xy;
        vec2 b = segment.zw;
        if (polytraceSegmentDistance(p, a, b) <= half_) return _ColorLine;
    }
    return colour;
}
#endif
#pass 0 name=Base blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 1 name=Face blend=off
void main() {
    vec2 a = vec2(_ShowPoint[0], _ShowPoint[1]);
    vec2 b = vec2(_ShowPoint[2], _ShowPoint[3]);
    vec2 c = vec2(_ShowPoint[4], _ShowPoint[5]);
    vec2 mid = (a + b + c) / 3.0;
    fragColor = 0.25 * (texture(_InputTex, a) + texture(_InputTex, b) + texture(_InputTex, c) +
                        texture(_InputTex, mid));
}
#pass 2 name=Marks blend=off
void main() {
    fragColor = drawMarks(clamp(_Amount1, 0, 1000));
}
#pass 3 name=MarksFull blend=off
void main() {
    fragColor = drawMarks(1000);
}
#pass 4 name=Lines blend=off
void main() {
    fragColor = drawLines(clamp(_Amount1, 0, 500));
}
#pass 5 name=LinesFull blend=off
void main() {
    fragColor = drawLines(500);
}
