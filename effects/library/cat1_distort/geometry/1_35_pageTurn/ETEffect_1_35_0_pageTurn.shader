// ETEffect_1_35_0_pageTurn: a corner of the page turned over around a cylinder.
// Frame: the layer's zone (geometry_bend.glsl), y upwards, x scaled by the zone's aspect so the
// page is true to shape. The corner c = _Position.zw is carried to the fold point f = _Anchor (from
// the top-left corner, y downwards). With n the unit direction from f to c and the cylinder's radius
// R = _Radius / 4 (of the page height), the paper leaves the page along the line through
// L = c - n (|c - f| + pi R) / 2 across n, so that once turned the corner lies on f. For a pixel P at
// x = (P - L) . n from that line:
//   x < 0, turned part: the paper that went round the cylinder and lies face down on top, the page
//          point q = P + n (pi R - 2x) when it lies on the page (its back shows the picture at q);
//   0 <= x <= R, the cylinder: its upper side shows the back of the page point
//          P - x n + n R (pi - asin(x / R)), else its lower side the front of P - x n + n R asin(x / R);
//   x < 0 otherwise the page itself at P; anything else the background (what the turned part
//          uncovered): _Color (_ColorBlack 0) or the picture (1), its alpha times _Opacity, darkened
//          near the cylinder by _Strength (1 - smoothstep(R, 3R, x)) when _Shadow is 1.
// Light: a surface of normal N (the page up, the cylinder's sides about its axis) is lit by
// l = normalize(_Position2.x, _Position2.y, 0.25 + 2 _WidthLine): brightness mix(1, (N . l) / l.z, _Exposure),
// 1 on flat paper. _Mode 1 keeps only the background, 2 only the paper; _ColorZoneArr 1 paints the
// regions in flat colours (page red, cylinder front green, cylinder back blue, turned part yellow,
// background grey).
// Pass 1 finishes pass 0's picture (_InputTex): _AntiAliasing 1 blends a pixel towards the mean of its
// four neighbours by how steep the luma (plus alpha) is there (its partial derivatives by central
// differences, from 0.1 on, at most half way), 2 a light FXAA (a luma range of the five pixels of at
// least max(0.0312, 0.125 x the largest) blends half way to the neighbours); _Anchor1 1 draws the fold
// point's handle, a white ring of 5 pixels.
#property _InputTex texture black
#property _Direction int 2
#property _Anchor vector 0.5 0.5 0 0
#property _Radius float 0.2
#property _Angle float 0
#property _Mode int 0
#property _ColorBlack int 1
#property _Opacity float 1
#property _Color color 0.8 0.8 0.8 1
#property _Exposure float 0.86
#property _WidthLine float 0.67
#property _Shadow int 1
#property _Strength float 0.12
#property _ColorZoneArr int 0
#property _Anchor1 int 1
#property _AntiAliasing int 0
#property _Rotation vector 1 0 0 0
#property _PreviewSize vector 0 0 0 0
#property _Position vector 0 0 0 0
#property _Position2 vector 0 1 0 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#common
// The fold point in the page's frame (x scaled by the aspect).
vec2 pageFold(float aspect) { return vec2(_Anchor.x * aspect, 1.0 - _Anchor.y); }
#pass 0 name=Page blend=off
#include "geometry_bend.glsl"
const float PI = 3.14159265;
bool onPage(vec2 q, float aspect) { return q.x >= 0.0 && q.y >= 0.0 && q.x <= aspect && q.y <= 1.0; }
vec4 pageRead(vec2 q, float aspect, bool turned, vec2 size) {
    vec2 uv = orvikBendFromLayer(vec2(q.x / aspect, q.y), _VREffectZone, _VRRotateCenter.xy, _VRRotateApply, turned, size);
    return texture(_InputTex, uv);
}
vec4 lit(vec4 c, vec3 normal, vec3 light) {
    float b = clamp(mix(1.0, dot(normal, light) / light.z, _Exposure), 0.0, 1.5);
    return vec4(clamp(c.rgb * b, 0.0, 1.0), c.a);
}
void main() {
    vec2 size = _ScreenParams.xy;
    bool turned = _VRVectorLayer != 0;
    vec2 zonePx = orvikBendZonePixels(_VREffectZone, size);
    float aspect = zonePx.x / zonePx.y;
    vec2 p01 = orvikBendToLayer(v_uv, _VREffectZone, _VRRotateCenter.xy, _VRRotateRevert, turned, size);
    vec2 P = vec2(p01.x * aspect, p01.y);
    vec2 c = vec2(_Position.z * aspect, _Position.w);
    vec2 f = pageFold(aspect);
    float R = max(_Radius * 0.25, 1e-4);
    vec3 light = normalize(vec3(_Position2.xy, 0.25 + 2.0 * _WidthLine));

    // zone: 0 page, 1 cylinder front, 2 cylinder back, 3 turned part, 4 background
    int zone = 4;
    vec4 paper = vec4(0.0);
    float dcf = length(c - f);
    float x = 1e9;
    vec2 n = vec2(0.0);
    if (dcf < 1e-5) {
        if (onPage(P, aspect)) {
            zone = 0;
            paper = pageRead(P, aspect, turned, size);
        }
    } else {
        n = (c - f) / dcf;
        vec2 L = c - n * (dcf + PI * R) * 0.5;
        x = dot(P - L, n);
        if (x < 0.0) {
            vec2 q = P + n * (PI * R - 2.0 * x);
            if (onPage(q, aspect)) {
                zone = 3;
                paper = pageRead(q, aspect, turned, size);
            } else if (onPage(P, aspect)) {
                zone = 0;
                paper = pageRead(P, aspect, turned, size);
            }
        } else if (x <= R) {
            float a = asin(clamp(x / R, 0.0, 1.0));
            float nz = cos(a);
            vec2 up = P - x * n + n * R * (PI - a);
            vec2 down = P - x * n + n * R * a;
            if (onPage(up, aspect)) {
                zone = 2;
                paper = lit(pageRead(up, aspect, turned, size), vec3(n * (x / R), nz), light);
            } else if (onPage(down, aspect)) {
                zone = 1;
                paper = lit(pageRead(down, aspect, turned, size), vec3(-n * (x / R), nz), light);
            }
        }
    }

    if (_ColorZoneArr == 1) {
        vec3 zc = zone == 0 ? vec3(1.0, 0.0, 0.0)
                : zone == 1 ? vec3(0.0, 1.0, 0.0)
                : zone == 2 ? vec3(0.0, 0.0, 1.0)
                : zone == 3 ? vec3(1.0, 1.0, 0.0)
                            : vec3(0.5);
        fragColor = vec4(zc, 1.0);
        return;
    }
    if (zone != 4) {
        fragColor = _Mode == 1 ? vec4(0.0) : paper;
        return;
    }
    if (_Mode == 2) {
        fragColor = vec4(0.0);
        return;
    }
    vec4 back = _ColorBlack == 0 ? _Color : texture(_InputTex, v_uv);
    back.a *= _Opacity;
    if (_Shadow == 1 && x < 1e8) back.rgb *= 1.0 - _Strength * (1.0 - smoothstep(R, 3.0 * R, x));
    fragColor = back;
}
#pass 1 name=Finish blend=off
#include "geometry_bend.glsl"
#include "lib/color.glsl"
// The Rec. 601 luma plus the coverage.
float luma(vec4 c) { return orvikLuma601(c.rgb) + c.a; }
void main() {
    vec2 texel = _InputTex_TexelSize.xy;
    vec4 m = texture(_InputTex, v_uv);
    vec4 col = m;
    if (_AntiAliasing == 1 || _AntiAliasing == 2) {
        vec4 nN = texture(_InputTex, v_uv + vec2(0.0, texel.y));
        vec4 nS = texture(_InputTex, v_uv - vec2(0.0, texel.y));
        vec4 nE = texture(_InputTex, v_uv + vec2(texel.x, 0.0));
        vec4 nW = texture(_InputTex, v_uv - vec2(texel.x, 0.0));
        vec4 around = 0.25 * (nN + nS + nE + nW);
        if (_AntiAliasing == 1) {
            // The partial derivatives of the luma (and coverage) by central differences.
            float e = 0.5 * (abs(luma(nE) - luma(nW)) + abs(luma(nN) - luma(nS)));
            col = mix(m, around, 0.5 * clamp((e - 0.1) * 4.0, 0.0, 1.0));
        } else {
            float lo = min(min(min(luma(nN), luma(nS)), min(luma(nE), luma(nW))), luma(m));
            float hi = max(max(max(luma(nN), luma(nS)), max(luma(nE), luma(nW))), luma(m));
            if (hi - lo >= max(0.0312, 0.125 * hi)) col = mix(m, around, 0.5);
        }
    }
    if (_Anchor1 == 1) {
        vec2 size = _ScreenParams.xy;
        vec2 zonePx = orvikBendZonePixels(_VREffectZone, size);
        float aspect = zonePx.x / zonePx.y;
        vec2 fp = pageFold(aspect);
        vec2 fuv = orvikBendFromLayer(vec2(fp.x / aspect, fp.y), _VREffectZone, _VRRotateCenter.xy, _VRRotateApply,
                                      _VRVectorLayer != 0, size);
        float k = clamp(1.5 - abs(length((v_uv - fuv) * size) - 5.0), 0.0, 1.0);
        col = mix(col, vec4(1.0), k);
    }
    fragColor = col;
}
