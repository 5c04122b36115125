// ETEffect_5_56_0_contour_轮廓线: lines around the layer's content.
// The content is every texel of _InputTex with alpha above 0.5; d is a pixel's distance in pixels
// to the nearest content texel, found along 32 directions in steps of one pixel (coarser steps
// when the lines reach beyond 256 pixels), 0 on the content itself.
// With the period P = 2 _Width and the shift ph = _Phase modulo P, line k (0 <= k < _Count)
// covers the pixels outside the content with d - _Offset - ph in [k P, k P + _Width); with
// _Fade on, line k keeps 1 - k / _Count of its opacity.
// Pass 0: the lines in _Color at opacity _Color.a * _Alpha, transparent elsewhere.
// Pass 1: the layer _InputTex at opacity its alpha * _Fill over the lines _InputTex2.
#property _InputTex texture black
#property _InputTex2 texture black
#property _Color color 1 1 1 1
#property _Offset float 10
#property _Width float 5
#property _Alpha float 1
#property _Fill float 1
#property _Count int 1
#property _Phase float 0
#property _Fade int 0
#pass 0 blend=off
bool contourContentAt(ivec2 texel, ivec2 size) {
    if (texel.x < 0 || texel.y < 0 || texel.x >= size.x || texel.y >= size.y) return false;
    return texelFetch(_InputTex, texel, 0).a > 0.5;
}
void main() {
    const int DIRECTIONS = 32;
    const int MAX_STEPS = 256;
    ivec2 size = textureSize(_InputTex, 0);
    vec2 pos = v_uv * vec2(size);
    fragColor = vec4(0.0);
    float width = _Width;
    int count = max(_Count, 1);
    if (width <= 0.0 || contourContentAt(ivec2(floor(pos)), size)) return;
    float period = 2.0 * width;
    float phase = mod(_Phase, period);
    float reach = max(_Offset, 0.0) + phase + float(count) * period;
    float stepLen = max(1.0, reach / float(MAX_STEPS));
    float d = -1.0;
    for (int i = 1; i <= MAX_STEPS && d < 0.0; ++i) {
        float r = float(i) * stepLen;
        if (r > reach + stepLen) break;
        for (int k = 0; k < DIRECTIONS; ++k) {
            float a = 6.28318530718 * float(k) / float(DIRECTIONS);
            if (contourContentAt(ivec2(floor(pos + r * vec2(cos(a), sin(a)))), size)) {
                d = r;
                break;
            }
        }
    }
    if (d < 0.0) return;
    float u = d - _Offset - phase;
    if (u < 0.0) return;
    float line = floor(u / period);
    if (line >= float(count) || u - line * period >= width) return;
    float fade = _Fade != 0 ? 1.0 - line / float(count) : 1.0;
    fragColor = vec4(_Color.rgb, clamp(_Color.a * _Alpha * fade, 0.0, 1.0));
}
#pass 1 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    vec4 lines = texture(_InputTex2, v_uv);
    fragColor = orvikSourceOver(layer.rgb, layer.a * clamp(_Fill, 0.0, 1.0), lines.rgb, lines.a);
}
