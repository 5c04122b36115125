// The passes of the GPU pixel sort (cat1_distort/stylise/1_19_mxPixelSort/, 1_19_1 and 1_19_2).
// The including shader declares _InputTex, _InputTexMask, _Affect, _Trigger, _Sort, _Angle,
// _Threshold, _Invert, _Size, _Length, _Offset and _Iterations.
//
// Values of a colour (the processor version's table): 0 r, 1 g, 2 b, 3 a, 4 min(r, g, b),
// 5 max(r, g, b), 6 HSL lightness, 7 HSL saturation (max - min) / (1 - |2L - 1|), 8 the hue
// atan2(sqrt(3) (g - b), 2r - g - b) in radians (-pi..pi; 0 for grey). The saturation of pure black
// and pure white has no value: such a pixel fails every trigger test and never moves in a
// saturation sort. (lib/color.glsl's HSL normalises the hue and gives grey 0 saturation, so it is
// not used here.) Trigger values use this table as numbered; sort keys are numbered 0 to 5, 7
// (lightness; 6 reads the same), 8 (saturation) and 9 (hue); any other number gives every pixel the
// same key, so nothing moves.
//
// Sort lines: the direction of _Angle (radians) rounded to the nearest axis: +x for 0, +y for
// pi / 2, -x for pi, -y for -pi / 2. Block Size (_Size, below 1 read as 1) cuts the lines into
// bands of _Size lines across the direction; every line of a band takes the trigger results of the
// band's probe line (its first line + _Size / 2, at most the last line of the picture).

// The unit step along the sort line (an axis direction).
ivec2 orvikPixelSortStep() {
    vec2 d = vec2(cos(_Angle), sin(_Angle));
    if (abs(d.x) >= abs(d.y)) return ivec2(d.x >= 0.0 ? 1 : -1, 0);
    return ivec2(0, d.y >= 0.0 ? 1 : -1);
}

// Value number `index` of the colour c; `valid` is false where it has none.
float orvikPixelSortValue(vec4 c, int index, out bool valid) {
    valid = true;
    float mx = max(c.r, max(c.g, c.b));
    float mn = min(c.r, min(c.g, c.b));
    if (index == 0) return c.r;
    if (index == 1) return c.g;
    if (index == 2) return c.b;
    if (index == 3) return c.a;
    if (index == 4) return mn;
    if (index == 5) return mx;
    float l = (mx + mn) * 0.5;
    if (index == 6) return l;
    if (index == 7) {
        // 1 - |2L - 1| as 2L or (1 - max) + (1 - min): the same value, but in single precision a
        // full saturation stays exactly 1.
        float d = l <= 0.5 ? mx + mn : (1.0 - mx) + (1.0 - mn);
        valid = d > 0.0;
        return valid ? (mx - mn) / d : 0.0;
    }
    if (index == 8) {
        float y = sqrt(3.0) * (c.g - c.b);
        float x = 2.0 * c.r - c.g - c.b;
        return (x == 0.0 && y == 0.0) ? 0.0 : atan(y, x);
    }
    return -1.0;
}

// The sort key of the colour under the sort number _Sort (see above).
float orvikPixelSortKey(vec4 c, out bool valid) {
    int index = _Sort == 7 ? 6 : (_Sort == 8 ? 7 : (_Sort == 9 ? 8 : (_Sort <= 6 && _Sort >= 0 ? _Sort : -1)));
    return orvikPixelSortValue(c, index, valid);
}

bool orvikPixelSortInside(ivec2 p, ivec2 size) { return all(greaterThanEqual(p, ivec2(0))) && all(lessThan(p, size)); }

bool orvikPixelSortMarked(ivec2 p) { return texelFetch(_InputTexMask, p, 0).r > 0.5; }

// Pass 0: 1 where the probe line's pixel passes the trigger test (>= threshold for Highlights,
// <= threshold for Shadows, nothing for any other affect), else 0.
vec4 orvikPixelSortTrigger(ivec2 p) {
    ivec2 size = textureSize(_InputTex, 0);
    ivec2 step = orvikPixelSortStep();
    int block = max(_Size, 1);
    ivec2 q = p;
    if (step.y == 0) q.y = min((p.y / block) * block + block / 2, size.y - 1);
    else q.x = min((p.x / block) * block + block / 2, size.x - 1);
    bool valid;
    float v = orvikPixelSortValue(texelFetch(_InputTex, q, 0), _Trigger, valid);
    bool passes = valid && ((_Affect == 1 && v >= _Threshold) || (_Affect == 0 && v <= _Threshold));
    return vec4(passes ? 1.0 : 0.0, 0.0, 0.0, 1.0);
}

// Pass 3: the final mask from pass 0's (in _InputTex): a marked pixel stays marked when its run
// (the marked neighbours along the line) holds at least 2 pixels and its place i in the run lies
// in the window: with n the run's length, a = floor(n _Offset), b = floor(|_Length| n), the places
// a .. min(a + b, n) - 1 for _Length > 0, else n - b + a .. n - 1.
float orvikPixelSortWindow(ivec2 p) {
    if (texelFetch(_InputTex, p, 0).r < 0.5) return 0.0;
    ivec2 size = textureSize(_InputTex, 0);
    ivec2 step = orvikPixelSortStep();
    int line = step.y == 0 ? size.x : size.y;
    int before = 0;
    for (int k = 1; k < line; ++k) {
        ivec2 q = p - step * k;
        if (!orvikPixelSortInside(q, size) || texelFetch(_InputTex, q, 0).r < 0.5) break;
        ++before;
    }
    int after = 0;
    for (int k = 1; k < line; ++k) {
        ivec2 q = p + step * k;
        if (!orvikPixelSortInside(q, size) || texelFetch(_InputTex, q, 0).r < 0.5) break;
        ++after;
    }
    int n = before + after + 1;
    if (n < 2) return 0.0;
    int a = int(floor(float(n) * _Offset));
    int b = int(floor(abs(_Length) * float(n)));
    int first = _Length > 0.0 ? a : n - b + a;
    int end = _Length > 0.0 ? min(a + b, n) : n;
    return (before >= first && before < end) ? 1.0 : 0.0;
}

// Pass 1: step _Iterations of an odd-even exchange sort along the lines. The pixels at places s
// (along the direction) with s - _Iterations even pair with their next neighbour; a pair of marked
// pixels is exchanged when the first key is below the second (above it with _Invert 1), so the
// windows end up in descending (ascending) key order along the direction after as many steps as a
// window is long. Equal keys and pixels without a key never exchange.
vec4 orvikPixelSortStepPass(ivec2 p) {
    vec4 own = texelFetch(_InputTex, p, 0);
    ivec2 size = textureSize(_InputTex, 0);
    ivec2 step = orvikPixelSortStep();
    int s = step.y == 0 ? p.x * step.x : p.y * step.y;
    // s - _Iterations has the parity of s + _Iterations; s may be negative, so shift it by an even
    // amount before taking the parity.
    bool first = ((s + _Iterations + 2 * (size.x + size.y)) & 1) == 0;
    ivec2 q = first ? p + step : p - step;
    if (!orvikPixelSortInside(q, size) || !orvikPixelSortMarked(p) || !orvikPixelSortMarked(q)) return own;
    vec4 other = texelFetch(_InputTex, q, 0);
    bool validOwn, validOther;
    float kOwn = orvikPixelSortKey(own, validOwn);
    float kOther = orvikPixelSortKey(other, validOther);
    if (!validOwn || !validOther) return own;
    float kFirst = first ? kOwn : kOther;
    float kSecond = first ? kOther : kOwn;
    bool exchange = _Invert == 1 ? kFirst > kSecond : kFirst < kSecond;
    return exchange ? other : own;
}

// Pass 2, the gradient view: marked pixels show their sort key as opaque grey (the hue mapped from
// -pi..pi onto 0..1; no key: black), the others keep the input.
vec4 orvikPixelSortGradient(ivec2 p) {
    vec4 c = texelFetch(_InputTex, p, 0);
    if (!orvikPixelSortMarked(p)) return c;
    bool valid;
    float k = orvikPixelSortKey(c, valid);
    if (_Sort == 9) k = (k + 3.14159265) / 6.2831853;
    float g = valid ? clamp(k, 0.0, 1.0) : 0.0;
    return vec4(g, g, g, 1.0);
}

// Pass 4, the map view: the input where the mask is set, opaque black elsewhere.
vec4 orvikPixelSortMap(ivec2 p) {
    return orvikPixelSortMarked(p) ? texelFetch(_InputTex, p, 0) : vec4(0.0, 0.0, 0.0, 1.0);
}
