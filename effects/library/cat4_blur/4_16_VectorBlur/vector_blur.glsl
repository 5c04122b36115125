// Vector blur (cat4_blur/4_16_VectorBlur/): a blur along directions read from a map of the
// layer's own content. Colours are RGBA in 0..1, offsets in texels of the sampled texture.
//
// Map value of a colour c by channel (orvikVectorMapValue): 0 luminance Y = 0.299 r + 0.587 g +
// 0.114 b; 1 HSV hue h/360 in [0, 1) (0 for grey); 2 HSV saturation (max - min) / max (0 for
// black); 3..6 r, g, b, a; anything else luminance.
float orvikVectorMapValue(vec4 c, int channel) {
    float mx = max(c.r, max(c.g, c.b));
    float mn = min(c.r, min(c.g, c.b));
    float d = mx - mn;
    if (channel == 1) {
        if (d <= 0.0) return 0.0;
        float h;
        if (mx == c.r) h = mod((c.g - c.b) / d, 6.0);
        else if (mx == c.g) h = (c.b - c.r) / d + 2.0;
        else h = (c.r - c.g) / d + 4.0;
        return h / 6.0;
    }
    if (channel == 2) return mx > 0.0 ? d / mx : 0.0;
    if (channel == 3) return c.r;
    if (channel == 4) return c.g;
    if (channel == 5) return c.b;
    if (channel == 6) return c.a;
    return dot(c.rgb, vec3(0.299, 0.587, 0.114));
}

// Blur direction at uv from a map whose value m(p) is given by the caller per sample. The
// gradient is the central difference over k = 1 + smoothness texels of the map:
//   g = (m(uv + k dx) - m(uv - k dx), m(uv + k dy) - m(uv - k dy)),
// the direction is g / |g| turned counter-clockwise by rotationDeg (in texel space, y along v),
// and (0, 0) where |g| < 1e-5 (a flat map gives no direction: the pixel stays sharp).
vec2 orvikVectorDirection(vec2 g, float rotationDeg) {
    float len = length(g);
    if (len < 1e-5) return vec2(0.0);
    vec2 n = g / len;
    float a = radians(rotationDeg);
    float ca = cos(a), sa = sin(a);
    return vec2(n.x * ca - n.y * sa, n.x * sa + n.y * ca);
}

// The blur itself of tex at uv along dir (unit, texels of tex given by texel = 1/size) with the
// signed length lengthPx (pixels) and the step stepPx (pixels, >= 1); n = min(floor(|L| / step), 100).
//   type 0 natural: symmetric tent, out = sum_{i=-n..n} (n + 1 - |i|) c(uv + i step d) / (n + 1)^2
//   type 1 linear:  one-sided streak towards sign(L) d, out = sum_{i=0..n} c(uv + i step sign(L) d) / (n + 1)
// n = 0 or dir = 0 returns c(uv).
vec4 orvikVectorBlur(sampler2D tex, vec2 uv, vec2 texel, vec2 dir, float lengthPx, float stepPx, int type) {
    float stp = max(stepPx, 1.0);
    int n = int(min(floor(abs(lengthPx) / stp), 100.0));
    if (n == 0 || dir == vec2(0.0)) return texture(tex, uv);
    vec2 d = dir * texel * stp * (lengthPx < 0.0 ? -1.0 : 1.0);
    vec4 sum = vec4(0.0);
    if (type == 1) {
        for (int i = 0; i <= n; ++i) sum += texture(tex, uv + float(i) * d);
        return sum / float(n + 1);
    }
    for (int i = -n; i <= n; ++i) sum += float(n + 1 - abs(i)) * texture(tex, uv + float(i) * d);
    return sum / float((n + 1) * (n + 1));
}

// Length in pixels of versions without a length vector: amount / 1920 x the longer side of the
// output, keeping the sign of amount.
float orvikVectorLength(float amount, vec2 outputSize) {
    return amount / 1920.0 * max(outputSize.x, outputSize.y);
}

// Box average of the red channel over 3 x 3 taps spaced `spacing` texels (the wide-feather
// softening of the map), returned as the grey value.
float orvikVectorMapBox(sampler2D tex, vec2 uv, vec2 texel, float spacing) {
    float s = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) s += texture(tex, uv + vec2(float(x), float(y)) * texel * spacing).r;
    return s / 9.0;
}

// The map value at uv of the guide texture: a colour image mapped by channel (channel >= 0), or
// a ready map in the red channel (channel < 0).
float orvikVectorGuide(sampler2D guide, vec2 uv, int channel) {
    vec4 c = texture(guide, uv);
    return channel >= 0 ? orvikVectorMapValue(c, channel) : c.r;
}

// The final pass: direction from the guide's gradient (orvikVectorDirection over k = 1 + smoothness
// texels of the guide), then orvikVectorBlur of the image.
vec4 orvikVectorBlurPass(sampler2D image, vec2 imageTexel, sampler2D guide, vec2 guideTexel, vec2 uv, int channel,
                         float smoothness, float rotationDeg, float lengthPx, float stepPx, int type) {
    float k = 1.0 + max(smoothness, 0.0);
    vec2 dx = vec2(guideTexel.x * k, 0.0);
    vec2 dy = vec2(0.0, guideTexel.y * k);
    vec2 g = vec2(orvikVectorGuide(guide, uv + dx, channel) - orvikVectorGuide(guide, uv - dx, channel),
                  orvikVectorGuide(guide, uv + dy, channel) - orvikVectorGuide(guide, uv - dy, channel));
    return orvikVectorBlur(image, uv, imageTexel, orvikVectorDirection(g, rotationDeg), lengthPx, stepPx, type);
}
