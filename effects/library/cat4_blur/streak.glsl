// The streak effects (linear, zoom and rotation streaks of category 4): per-channel reductions
// of the streak samples and the geometry of their work canvases. streakModes() reads the channel
// mode properties (_ModeR, _ModeG, _ModeB, _ModeA) that every including shader declares.
//
// Channel modes, one per channel (x = R, y = G, z = B, w = A): 0 minimum, 1 maximum, 2 mean,
// 3 off; a mode outside 0..2 is off. An off channel is not streaked: it keeps the pixel's own
// value (the streak so far, the canvas at the pixel, or the source when mixing back).

bvec4 orvikStreakOff(ivec4 modes) {
    return bvec4(uvec4(lessThan(modes, ivec4(0))) | uvec4(greaterThan(modes, ivec4(2))));
}

// Folds the sample s into the running reduction acc: min, max, or the sum for the mean.
vec4 orvikStreakAdd(ivec4 modes, vec4 acc, vec4 s) {
    vec4 r = mix(acc, min(acc, s), equal(modes, ivec4(0)));
    r = mix(r, max(acc, s), equal(modes, ivec4(1)));
    return mix(r, acc + s, equal(modes, ivec4(2)));
}

// Ends a reduction of `count` samples: the sum of a mean channel divided by the count, the off
// channels replaced by the pixel's own value.
vec4 orvikStreakFinish(ivec4 modes, vec4 acc, float count, vec4 own) {
    vec4 r = mix(acc, acc / count, equal(modes, ivec4(2)));
    return mix(r, own, orvikStreakOff(modes));
}

// The two-sample reduction of the iterative passes: the streak so far with the new sample.
vec4 orvikStreakPair(ivec4 modes, vec4 soFar, vec4 s) {
    return orvikStreakFinish(modes, orvikStreakAdd(modes, soFar, s), 2.0, soFar);
}

// The streak mixed back over the source by the opacity; off channels stay the source's.
vec4 orvikStreakMix(ivec4 modes, vec4 source, vec4 streak, float opacity) {
    return mix(mix(source, streak, opacity), source, orvikStreakOff(modes));
}

// p turned counter-clockwise by a radians.
vec2 orvikStreakTurn(vec2 p, float a) {
    float c = cos(a), s = sin(a);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

// A canvas of C pixels holds, at its centre, a picture of P pixels turned by -a: the picture
// point seen at canvas point uvC, and the canvas point of picture point uvP (its inverse).
vec2 orvikStreakCanvasToPicture(vec2 uvC, vec2 C, vec2 P, float a) {
    return orvikStreakTurn((uvC - 0.5) * C, a) / P + 0.5;
}
vec2 orvikStreakPictureToCanvas(vec2 uvP, vec2 C, vec2 P, float a) {
    return orvikStreakTurn((uvP - 0.5) * P, -a) / C + 0.5;
}

// One canvas streak step: two samples d pixels apart along the canvas axis (a unit vector in
// pixels), balance b splitting the step (b = 1: all of it ahead, b = -1: all behind).
vec4 orvikStreakShift(sampler2D tex, vec2 uv, vec2 axis, vec4 texelSize, float d, float b, ivec4 modes) {
    vec2 step = axis * texelSize.xy * d;
    vec4 behind = texture(tex, uv - step * (1.0 - b) * 0.5);
    vec4 ahead = texture(tex, uv + step * (1.0 + b) * 0.5);
    return orvikStreakFinish(modes, orvikStreakAdd(modes, behind, ahead), 2.0, texture(tex, uv));
}

// uv turned about the anchor by a radians on a picture of width / height = aspect.
vec2 orvikStreakTurnAbout(vec2 uv, vec2 anchor, float aspect, float a) {
    vec2 k = vec2(aspect, 1.0);
    return orvikStreakTurn((uv - anchor) * k, a) / k + anchor;
}

// One circular streak step: taps + 1 samples at angles spread evenly over the step of
// `degrees` about the anchor, balance b splitting it as orvikStreakShift does.
vec4 orvikStreakArc(sampler2D tex, vec2 uv, vec2 anchor, float aspect, float degrees, float b, int taps, ivec4 modes) {
    float span = radians(degrees);
    float first = -span * (1.0 - b) * 0.5;
    int n = max(taps, 1);
    vec4 acc = texture(tex, orvikStreakTurnAbout(uv, anchor, aspect, first));
    for (int j = 1; j <= n; ++j) {
        float a = first + span * float(j) / float(n);
        acc = orvikStreakAdd(modes, acc, texture(tex, orvikStreakTurnAbout(uv, anchor, aspect, a)));
    }
    return orvikStreakFinish(modes, acc, float(n + 1), texture(tex, uv));
}

// The channel modes of the including shader: its properties _ModeR, _ModeG, _ModeB and _ModeA,
// which every streak shader declares.
ivec4 streakModes() { return ivec4(_ModeR, _ModeG, _ModeB, _ModeA); }
