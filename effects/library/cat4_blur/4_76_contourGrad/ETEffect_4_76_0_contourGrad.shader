// ETEffect_4_76_0_contourGrad: a graded band along the outline of the alpha shape of `_InputTex`.
// `_Iterations` = (w band width in pixels, n = trunc w, 1, o outward share 0..1).
// The shape is the output pixels whose input alpha is >= 0.5; outside the texture is transparent.
// Distances are between pixel centres; the outline runs half a pixel beyond the shape's outer
// pixel centres, so a pixel whose nearest pixel of the other side is k away lies k - 0.5 from it.
// The distance field is exact (Euclidean) and separable: K = n + 1 pixels are searched each way,
// C = K + 1 stands for "nothing of the other side within reach".
// Pass 0, along the rows (two channels, so a two-channel target holds it):
//   (e(hIn), e(hOut), 0, 1), hIn / hOut = distance along the row to the nearest inside / outside
//   pixel (0 for the pixel's own side, C when none within K), stored as e(h) = sqrt(h / C) so that
//   the small distances at the outline survive 8-bit storage (read back as round(e^2 * C)).
//   w <= 0 writes (0, 0, 0, 1).
// Pass 1, down the columns, then the band:
//   dist = min over |dy| <= K of sqrt(h(y + dy)^2 + dy^2) with h the row distance to the other side
//   (rows beyond the texture are all outside), capped at C; signed distance to the outline
//   s = dist - 0.5 inside, -(dist - 0.5) outside. The band runs from o * w pixels outside the
//   outline (its outer end, t = 0) to (1 - o) * w pixels inside (its inner end, t = 1):
//   t = (s + o * w) / w, coverage = clamp(s + o * w + 0.5) * clamp((1 - o) * w - s + 0.5),
//   colour = mix(_Color1, _Color2, clamp(t)); with _Fade 1 the band fades from the outline to
//   both its ends: u = s / ((1 - o) * w) inside, -s / (o * w) outside (clamped to 0..1);
//   band alpha = coverage * (1 - _Fade * u) * colour.a * _Opacity, drawn over the content whose
//   alpha is kept times _Fill (stroke.glsl orvikStrokeOver). w <= 0 draws the content alone
//   (alpha times _Fill).
#property _InputTex texture black
#property _InputTex1 texture black
#property _Color1 color 0.98 0.91 0.39 1
#property _Color2 color 0.94 0.40 0.31 1
#property _Iterations vector 0 0 1 0
#property _Opacity float 1
#property _Fill float 1
#property _Fade int 1
#common
#include "stroke.glsl"
int contourReach() { return int(_Iterations.y) + 1; }
#pass 0 blend=off
// Whether output column x of this row lies in the shape.
bool contourInsideAt(int x) {
    float w = _ScreenParams.x;
    if (x < 0 || float(x) >= w) return false;
    return texture(_InputTex, vec2((float(x) + 0.5) / w, v_uv.y)).a >= 0.5;
}
void main() {
    if (!(_Iterations.x > 0.0)) {
        fragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    int K = contourReach();
    float C = float(K + 1);
    int x = int(gl_FragCoord.x);
    bool inside = contourInsideAt(x);
    float h = C;
    for (int k = 1; k <= K; ++k) {
        if (contourInsideAt(x + k) != inside || contourInsideAt(x - k) != inside) {
            h = float(k);
            break;
        }
    }
    float hIn = inside ? 0.0 : h;
    float hOut = inside ? h : 0.0;
    fragColor = vec4(sqrt(hIn / C), sqrt(hOut / C), 0.0, 1.0);
}
#pass 1 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float width = _Iterations.x;
    if (!(width > 0.0)) {
        fragColor = orvikStrokeFillOnly(c, _Fill);
        return;
    }
    int K = contourReach();
    float C = float(K + 1);
    bool inside = c.a >= 0.5;
    ivec2 p = ivec2(gl_FragCoord.xy);
    int rows = textureSize(_InputTex1, 0).y;
    float best = C;
    for (int dy = 0; dy <= K; ++dy) {
        if (float(dy) >= best) break;
        for (int side = 0; side < 2; ++side) {
            if (side == 1 && dy == 0) break;
            int y = side == 0 ? p.y + dy : p.y - dy;
            float h;
            if (y < 0 || y >= rows) {
                h = inside ? 0.0 : C;  // beyond the texture: nothing inside
            } else {
                vec2 m = texelFetch(_InputTex1, ivec2(p.x, y), 0).rg;
                float e = inside ? m.g : m.r;
                h = floor(e * e * C + 0.5);
            }
            best = min(best, sqrt(h * h + float(dy * dy)));
        }
    }
    float d = best - 0.5;
    float s = inside ? d : -d;
    float outer = clamp(_Iterations.w, 0.0, 1.0) * width;
    float cov = clamp(s + outer + 0.5, 0.0, 1.0) * clamp(width - outer - s + 0.5, 0.0, 1.0);
    float t = clamp((s + outer) / width, 0.0, 1.0);
    vec4 col = mix(_Color1, _Color2, t);
    float extent = s > 0.0 ? width - outer : outer;  // the band's extent on this side of the outline
    float u = clamp(abs(s) / max(extent, 1e-4), 0.0, 1.0);
    float keep = 1.0 - clamp(float(_Fade), 0.0, 1.0) * u;
    fragColor = orvikStrokeOver(c, _Fill, col, _Opacity, cov * keep);
}
