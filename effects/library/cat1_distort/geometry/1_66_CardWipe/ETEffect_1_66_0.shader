// ETEffect_1_66_0_CardWipe梯度翻转: the picture cut into _Amount.x x _Amount.y cards that flip over
// as _Progress advances, seen through a camera at the distance _Size.z in front of the picture's
// centre (in pixels; a vertical field of view of 30 degrees sees the whole height there).
// Grid: g = ((uv - 0.5) / (_Stretch.xy _StepSize) + 0.5 - (_Offset.x, -_Offset.y)) x (columns, rows);
// each cell holds a card _Scale times its size about the cell's centre. Sweep: a card's place
// along _Angle (degrees, 0 from left to right) runs from 0 to 1 across the picture (1 - that with
// _Invert 1), mixed towards a random number of the card and _Seed by _Random. It turns by
// pi clamp((_Progress (1 + w) - place) / w, 0, 1), w = _ProgressA (a step at the place when w is 0),
// about its horizontal axis (_RotationX 0), its vertical axis (1) or either at random (2). Each pixel
// casts a ray from the camera and shows the nearest card of its cell and the eight around it that the
// ray meets: the front shows _InputTex, the back _InputTexTransform, mirrored so that it reads upright
// once the card has turned over; where no card is met the pixel is transparent. A card's picture
// read outside 0..1 is repeated (_MotionTileCount 1), mirrored (2) or transparent (any other value).
#property _InputTex texture black
#property _InputTexTransform texture black
#property _Progress float 0
#property _ProgressA float 0
#property _Amount vector 1 1 0 0
#property _Scale float 1
#property _RotationX int 0
#property _Invert int 0
#property _Random float 0
#property _Seed float 0
#property _StepSize float 1
#property _Stretch vector 1 1 0 0
#property _Angle float 0
#property _Offset vector 0 0 0 0
#property _MotionTileCount int 0
#property _Size vector 1 1 1 0
#pass 0 blend=off
float cardHash(vec2 cell, float seed) { return fract(sin(dot(cell + seed * 17.31, vec2(12.9898, 78.233))) * 43758.5453); }
vec4 cardRead(sampler2D tex, vec2 uv) {
    if (_MotionTileCount == 1) return texture(tex, fract(uv));
    if (_MotionTileCount == 2) return texture(tex, 1.0 - abs(1.0 - mod(uv, 2.0)));
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return vec4(0.0);
    return texture(tex, uv);
}
void main() {
    vec2 size = _Size.xy;
    float dist = max(_Size.z, 1.0);
    vec2 cells = max(floor(_Amount.xy + 0.5), vec2(1.0));
    vec2 stretch = _Stretch.xy * _StepSize;
    stretch = vec2(abs(stretch.x) < 1e-4 ? 1e-4 : stretch.x, abs(stretch.y) < 1e-4 ? 1e-4 : stretch.y);
    vec2 offset = vec2(_Offset.x, -_Offset.y);
    vec2 g = ((v_uv - 0.5) / stretch + 0.5 - offset) * cells;
    vec2 home = floor(g);

    float a = radians(_Angle);
    vec2 dir = vec2(cos(a), sin(a));
    float span = abs(dir.x) + abs(dir.y);
    float w = _ProgressA;

    vec3 cam = vec3(0.0, 0.0, -dist);
    vec3 ray = vec3((v_uv - 0.5) * size, dist);
    float nearest = 1e30;
    vec4 col = vec4(0.0);
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            vec2 cell = home + vec2(float(i), float(j));
            if (cell.x < 0.0 || cell.y < 0.0 || cell.x >= cells.x || cell.y >= cells.y) continue;
            vec2 centreUv = ((cell + 0.5) / cells - 0.5 + offset) * stretch + 0.5;
            float place = 0.5 + dot(centreUv - 0.5, dir) / span;
            if (_Invert == 1) place = 1.0 - place;
            place = mix(place, cardHash(cell, _Seed), clamp(_Random, 0.0, 1.0));
            float f = w > 0.0 ? clamp((_Progress * (1.0 + w) - place) / w, 0.0, 1.0) : step(place, _Progress);
            float theta = 3.14159265 * f;
            bool aroundX = _RotationX == 0 || (_RotationX == 2 && cardHash(cell + 3.7, _Seed) < 0.5);
            // The card's axes in pixels: ax across the turning axis, ay along it.
            vec3 ax = aroundX ? vec3(0.0, cos(theta), sin(theta)) : vec3(cos(theta), 0.0, sin(theta));
            vec3 ay = aroundX ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0);
            vec3 n = cross(ay, ax);
            if (!aroundX) n = -n;
            float dn = dot(ray, n);
            if (abs(dn) < 1e-6) continue;
            vec3 c = vec3((centreUv - 0.5) * size, 0.0);
            float t = dot(c - cam, n) / dn;
            if (t <= 0.0 || t >= nearest) continue;
            vec3 hit = cam + t * ray - c;
            float u = dot(hit, ax), v = dot(hit, ay);
            vec2 halfSize = 0.5 * _Scale * size * stretch / cells;
            vec2 onCard = aroundX ? vec2(v, u) : vec2(u, v);  // (x, y) on the card
            if (abs(onCard.x) > halfSize.x || abs(onCard.y) > halfSize.y) continue;
            nearest = t;
            bool front = dn > 0.0;
            vec2 flipped = aroundX ? vec2(onCard.x, -onCard.y) : vec2(-onCard.x, onCard.y);
            vec2 uv = centreUv + (front ? onCard : flipped) / size;
            col = front ? cardRead(_InputTex, uv) : cardRead(_InputTexTransform, uv);
        }
    }
    fragColor = col;
}
