// Outline helpers of the stroke effects (straight alpha throughout).
//
// orvikStrokeOver(content, fill, color, opacity, coverage): the outline layer O = (color.rgb,
// coverage * color.a * opacity) drawn over the kept content C = (content.rgb, content.a * fill):
//   a   = O.a + C.a * (1 - O.a)
//   rgb = (color.rgb * O.a + content.rgb * C.a * (1 - O.a)) / a     (0 when a = 0)
vec4 orvikStrokeOver(vec4 content, float fill, vec4 color, float opacity, float coverage) {
    float oa = clamp(coverage, 0.0, 1.0) * color.a * opacity;
    float ca = content.a * fill;
    float a = oa + ca * (1.0 - oa);
    vec3 rgb = a > 0.0 ? (color.rgb * oa + content.rgb * ca * (1.0 - oa)) / a : vec3(0.0);
    return vec4(rgb, a);
}

// The kept content C = (content.rgb, content.a * fill) drawn over the outline layer O:
//   a   = C.a + O.a * (1 - C.a)
//   rgb = (content.rgb * C.a + color.rgb * O.a * (1 - C.a)) / a     (0 when a = 0)
vec4 orvikStrokeUnder(vec4 content, float fill, vec4 color, float opacity, float coverage) {
    float oa = clamp(coverage, 0.0, 1.0) * color.a * opacity;
    float ca = content.a * fill;
    float a = ca + oa * (1.0 - ca);
    vec3 rgb = a > 0.0 ? (content.rgb * ca + color.rgb * oa * (1.0 - ca)) / a : vec3(0.0);
    return vec4(rgb, a);
}

// The kept content alone: (rgb, a * fill).
vec4 orvikStrokeFillOnly(vec4 content, float fill) { return vec4(content.rgb, content.a * fill); }

// Coverage of an outline built from a grown shape b and its blur g (both alpha in 0..1):
//   edge = smoothstep(0.5 - feather, 0.5 + feather, g)     anti-aliased rim of the blurred shape
//   cov  = max(mix(edge, g, fade), b * (1 - fade))
// fade 0 gives a hard, anti-aliased outer rim; fade 1 the soft blurred alpha.
float orvikStrokeBlurCoverage(float b, float g, float fade, float feather) {
    float f = max(feather, 1e-4);
    float edge = smoothstep(0.5 - f, 0.5 + f, g);
    return max(mix(edge, g, fade), b * (1.0 - fade));
}

// Grown and shrunk alpha around uv within `radius` pixels, sampling every `stepPx` pixels up to
// `reach` pixels on each axis (texel = 1 / size):
//   grow.x   = max alpha of the disc, grow.y = (distance of the nearest sample with alpha >= 0.5) / radius (1 if none)
//   shrink.x = min alpha of the disc, shrink.y = (distance of the nearest sample with alpha < 0.5) / radius (1 if none)
void orvikStrokeDiscScan(sampler2D tex, vec2 uv, vec2 texel, float radius, int reach, int stepPx, out vec2 grow,
                    out vec2 shrink) {
    float hi = 0.0, lo = 1.0, dIn = radius, dOut = radius;
    int st = max(stepPx, 1);
    for (int dy = -reach; dy <= reach; dy += st) {
        for (int dx = -reach; dx <= reach; dx += st) {
            float d = length(vec2(float(dx), float(dy)));
            if (d > radius) continue;
            float a = texture(tex, uv + vec2(float(dx), float(dy)) * texel).a;
            hi = max(hi, a);
            lo = min(lo, a);
            if (a >= 0.5) dIn = min(dIn, d);
            else dOut = min(dOut, d);
        }
    }
    float r = max(radius, 1e-4);
    grow = vec2(hi, dIn / r);
    shrink = vec2(lo, dOut / r);
}
