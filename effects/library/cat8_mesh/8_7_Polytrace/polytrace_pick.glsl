// Feature-point picking of the low-polygon traces' kernels. One thread per pixel of a
// _Width x _Height grid (pixel (0, 0) at the picture's lower left, its centre at texture
// coordinate 0.5 / size). The grid is cut into _StepSize x _StepSize cells; the thread at a
// cell's lower-left pixel looks at every pixel of its cell and offers the strongest one (the
// first in row order among equals), so a cell gives at most one point. A step of 0 or less picks
// no point. The including kernel file defines, before including this file,
//   float polytraceSignal(vec2 uv)   the value whose gradient makes an edge;
// and after it
//   float polytraceStrength(ivec2 p) the edge strength of a pixel (e.g. polytraceSobel(p)).

float polytraceStrength(ivec2 p);

bool polytraceInside(ivec2 p) { return p.x >= 0 && p.y >= 0 && p.x < _Width && p.y < _Height; }

vec2 polytraceUV(ivec2 p) { return (vec2(p) + 0.5) / vec2(float(_Width), float(_Height)); }

// The Sobel gradient length of polytraceSignal at a pixel, divided by 4 (a hard step from 0 to 1
// next to the pixel gives 1). The picture's border repeats outward, so it makes no edge.
float polytraceSobel(ivec2 p) {
    vec2 d = 1.0 / vec2(float(_Width), float(_Height));
    vec2 uv = polytraceUV(p);
    float tl = polytraceSignal(uv + d * vec2(-1.0, 1.0));
    float t = polytraceSignal(uv + d * vec2(0.0, 1.0));
    float tr = polytraceSignal(uv + d * vec2(1.0, 1.0));
    float l = polytraceSignal(uv + d * vec2(-1.0, 0.0));
    float r = polytraceSignal(uv + d * vec2(1.0, 0.0));
    float bl = polytraceSignal(uv + d * vec2(-1.0, -1.0));
    float b = polytraceSignal(uv + d * vec2(0.0, -1.0));
    float br = polytraceSignal(uv + d * vec2(1.0, -1.0));
    float gx = (tr + 2.0 * r + br) - (tl + 2.0 * l + bl);
    float gy = (tl + 2.0 * t + tr) - (bl + 2.0 * b + br);
    return length(vec2(gx, gy)) * 0.25;
}

bool polytraceCellOrigin(ivec2 p) {
    return _StepSize > 0 && polytraceInside(p) && p.x % _StepSize == 0 && p.y % _StepSize == 0;
}

// The strongest pixel of the cell whose lower-left pixel is origin: (x, y, strength).
vec3 polytraceBestInCell(ivec2 origin) {
    ivec2 end = min(origin + ivec2(_StepSize), ivec2(_Width, _Height));
    vec3 best = vec3(vec2(origin), -1.0);
    for (int y = origin.y; y < end.y; ++y)
        for (int x = origin.x; x < end.x; ++x) {
            float s = polytraceStrength(ivec2(x, y));
            if (s > best.z) best = vec3(float(x), float(y), s);
        }
    return best;
}

// The picture-border pins of a thread ("fixed edge"): points on the border lines x = 0,
// x = _Width, y = 0 and y = _Height at every step along them, the four corners included, so the
// triangles reach the picture's edges. Thread (x, 0) pins the column x (and the thread of the
// last pixel column the column _Width); thread (0, y), y > 0, pins the row y. Returns how many
// of pins it filled (0 to 4).
int polytracePins(ivec2 p, out vec2 pins[4]) {
    int n = 0;
    if (_StepSize <= 0 || !polytraceInside(p)) return 0;
    float w = float(_Width), h = float(_Height);
    if (p.y == 0 && p.x % _StepSize == 0) {
        pins[n++] = vec2(float(p.x), 0.0);
        pins[n++] = vec2(float(p.x), h);
    }
    if (p.y == 0 && p.x == _Width - 1) {
        pins[n++] = vec2(w, 0.0);
        pins[n++] = vec2(w, h);
    }
    if (p.x == 0 && p.y > 0 && p.y % _StepSize == 0) {
        pins[n++] = vec2(0.0, float(p.y));
        pins[n++] = vec2(w, float(p.y));
    }
    return n;
}
