// The second low-polygon trace. Passes 0 to 7 draw one triangle on a unit quad stretched over
// its box (_Size = box width, height, left, bottom in pixels; _ShowPoint = the corners relative
// to the box's lower left): bit 0 fills the triangle with one flat colour (the mean of _InputTex
// at its corners and its mid), bit 1 draws its edges (_ColorLine, _WidthLine), bit 2 its
// corners as marks (_PointColor, _PointSize, _PointMode); marks lie over lines, lines over the
// face, and the rest of the box is left as it is. Pass 0 (every bit off) shows _InputTex where it
// is drawn, also as a full-screen pass. Pass 9 is the edge filter: the gradient length of the
// luma under the two 3 x 3 kernels of _ColorZoneArr (18 values in row order, top row first),
// divided by the sum of the first kernel's positive weights. Pass 10 shows _InputTex; pass 8
// (a copy of _InputTex) is not drawn by the effect.
#property _InputTex texture black
#property _InputTexNoise texture black
#property _Threshold float 0.5
#property _StepSize float 0.05
#property _Distance float 0
#property _Triangle int 1
#property _EdgeThin int 1
#property _Mode int 0
#property _BlendMode int 0
#property _Opacity float 1
#property _Line int 0
#property _ColorLine color 1 1 1 1
#property _WidthLine float 0.02
#property _Point int 0
#property _PointColor color 0.686 0.882 0.98 1
#property _PointSize float 0.02
#property _PointMode int 0
#property _Width int 1
#property _Height int 1
#property _Size vector 0 0 0 0
#property _ShowPoint float[6]
#property _ColorZoneArr float[18]
#common
#include "lib/color.glsl"
#include "polytrace_marks.glsl"
#ifdef ORVIK_FRAGMENT
// Inside (or on) the triangle a, b, c, whatever its winding.
bool insideTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
    float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
    float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
    bool neg = d1 < 0.0 || d2 < 0.0 || d3 < 0.0;
    bool pos = d1 > 0.0 || d2 > 0.0 || d3 > 0.0;
    return !(neg && pos);
}

void drawTriangle(bool face, bool lines, bool marks) {
    vec2 size = vec2(float(_Width), float(_Height));
    vec2 origin = _Size.zw;
    vec2 p = gl_FragCoord.xy - origin;  // pixel relative to the box
    vec2 a = vec2(_ShowPoint[0], _ShowPoint[1]);
    vec2 b = vec2(_ShowPoint[2], _ShowPoint[3]);
    vec2 c = vec2(_ShowPoint[4], _ShowPoint[5]);
    if (marks) {
        float r = polytraceMarkRadius(size);
        if (polytraceOnMark(p, a, r, _PointMode) || polytraceOnMark(p, b, r, _PointMode) ||
            polytraceOnMark(p, c, r, _PointMode)) {
            fragColor = _PointColor;
            return;
        }
    }
    if (lines) {
        float half_ = polytraceLineHalfWidth(size);
        float d = min(polytraceSegmentDistance(p, a, b),
                      min(polytraceSegmentDistance(p, b, c), polytraceSegmentDistance(p, c, a)));
        if (d <= half_) {
            fragColor = _ColorLine;
            return;
        }
    }
    if (face && insideTriangle(p, a, b, c)) {
        vec2 mid = (a + b + c) / 3.0;
        fragColor = 0.25 * (texture(_InputTex, (a + origin) / size) + texture(_InputTex, (b + origin) / size) +
                            texture(_InputTex, (c + origin) / size) + texture(_InputTex, (mid + origin) / size));
        return;
    }
    discard;
}
#endif
#pass 0 name=Picture blend=off
void main() {
    fragColor = texture(_InputTex, gl_FragCoord.xy / _ScreenParams.xy);
}
#pass 1 name=Face blend=off
void main() { drawTriangle(true, false, false); }
#pass 2 name=Lines blend=off
void main() { drawTriangle(false, true, false); }
#pass 3 name=FaceLines blend=off
void main() { drawTriangle(true, true, false); }
#pass 4 name=Marks blend=off
void main() { drawTriangle(false, false, true); }
#pass 5 name=FaceMarks blend=off
void main() { drawTriangle(true, false, true); }
#pass 6 name=LinesMarks blend=off
void main() { drawTriangle(false, true, true); }
#pass 7 name=All blend=off
void main() { drawTriangle(true, true, true); }
#pass 8 name=Unused blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 9 name=EdgeFilter blend=off
void main() {
    vec2 d = _InputTex_TexelSize.xy;
    float g1 = 0.0, g2 = 0.0, norm = 0.0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            int k = row * 3 + col;
            // Row 0 is the top row (y + 1), column 0 the left one (x - 1).
            vec2 offset = vec2(float(col - 1), float(1 - row)) * d;
            float l = orvikLuma601(texture(_InputTex, v_uv + offset).rgb);
            g1 += _ColorZoneArr[k] * l;
            g2 += _ColorZoneArr[9 + k] * l;
            norm += max(_ColorZoneArr[k], 0.0);
        }
    float m = norm > 0.0 ? length(vec2(g1, g2)) / norm : 0.0;
    fragColor = vec4(vec3(clamp(m, 0.0, 1.0)), 1.0);
}
#pass 10 name=Final blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
