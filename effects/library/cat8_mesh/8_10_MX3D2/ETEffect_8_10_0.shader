// The 3D particles: a field of glowing points in depth. Twelve layers of particles lie at depths
// z in (0, 1] (1 far, toward 0 near); the field travels toward the viewer with _Progress (and,
// with _Autop 1, with the running time _TimeDate), a layer that passes the viewer coming back at
// the far end with new particles. A point of the picture sees, on each layer, the cell of a grid
// in the layer's plane that its perspective ray hits (the plane scaled by z), and the one
// particle of that cell: a core with a halo (_Pattern 1 adds four rays), its size in the picture
// growing as 1 / z, fading in at the far end and out close to the viewer, twinkling with the
// running time.
//
// The picture is centred at the middle plus _Position (in units of the picture's size), its axes
// stretched by _Stretch (at least 0.1 each) and turned by _Angle degrees (plus 20 degrees per time
// unit with _Autor 1); _Scale (0.1 to 50) is the size of the grid cells, so a larger scale shows
// fewer, bigger particles. The particles are coloured by _Color1, hot cores going white, and
// weighted by _Brightness; the output has straight alpha (the particles' coverage times _Alpha
// and the colour's alpha) on a transparent ground. _InputTex is not read: the particles are drawn
// alone.
#property _InputTex texture black
#property _Color1 color 1 1 1 1
#property _Progress float 50
#property _Scale float 0.4
#property _Position vector 0 0 0 0
#property _Stretch vector 1 1 0 0
#property _Brightness float 1
#property _Alpha float 1
#property _Angle float 0
#property _Pattern int 0
#property _Autop int 0
#property _Autor int 0
#property _TimeDate float 0
#pass 0 blend=off
#include "lib/noise.glsl"

const int kLayers = 12;

// The light of one particle at screen offset d (picture-height units) with screen radius rs.
float particleLight(vec2 d, float rs, bool rays) {
    float ds = length(d);
    float core = 1.0 - smoothstep(0.4 * rs, rs, ds);
    float halo = 0.35 * (rs * rs) / (ds * ds + rs * rs) * (1.0 - smoothstep(2.0 * rs, 3.0 * rs, ds));
    float light = core + halo;
    if (rays) {
        float w = 0.08 * rs;
        float cross = w / (abs(d.x) + w) * (1.0 - smoothstep(0.0, 3.0 * rs, abs(d.y))) +
                      w / (abs(d.y) + w) * (1.0 - smoothstep(0.0, 3.0 * rs, abs(d.x)));
        light += 0.6 * cross;
    }
    return light;
}

void main() {
    vec2 size = _ScreenParams.xy;
    vec2 stretch = max(abs(_Stretch.xy), vec2(0.1));
    vec2 p = (v_uv - 0.5 - _Position.xy) * vec2(size.x / max(size.y, 1.0), 1.0) / stretch;
    float angle = radians(_Angle + (_Autor == 1 ? _TimeDate * 20.0 : 0.0));
    float cs = cos(angle), sn = sin(angle);
    p = vec2(cs * p.x - sn * p.y, sn * p.x + cs * p.y);

    float cell = clamp(_Scale, 0.1, 50.0) * 0.25;
    float travel = _Progress * 0.01 + (_Autop == 1 ? _TimeDate * 0.1 : 0.0);
    float light = 0.0;
    for (int i = 0; i < kLayers; ++i) {
        float phase = float(i) / float(kLayers) - travel;
        float z = fract(phase);
        if (z < 0.02) continue;
        float generation = floor(phase);
        // The layer's plane at depth z, seen through the picture point p; each layer's grid is
        // turned by the golden angle from the last, so the grids never line up across layers.
        float turn = float(i) * 2.3999632;
        vec2 pl = vec2(cos(turn) * p.x - sin(turn) * p.y, sin(turn) * p.x + cos(turn) * p.y);
        vec2 q = pl * z * 4.0 / cell + vec2(float(i) * 7.31, float(i) * 3.17);
        vec2 id = floor(q);
        vec2 f = q - id;
        // Integer hashes of the cell and the layer's generation (non-negative whole numbers).
        vec2 key = mod(id, 65536.0);
        float layer = mod(float(i) + generation * 19.0, 4096.0);
        float h1 = orvikPixelHash(key + vec2(layer * 131.0, layer * 71.0));
        float h2 = orvikPixelHash(key.yx + vec2(layer * 53.0 + 17.0, layer * 29.0 + 5.0));
        float h3 = orvikPixelHash(key + vec2(layer * 97.0 + 9001.0, layer * 13.0 + 3.0));
        vec2 at = vec2(0.25) + 0.5 * vec2(h1, h2);
        // From plane units back to picture units: divide by the plane's scale at z.
        float toScreen = cell / (z * 4.0);
        // In the turned plane: a round particle looks the same; the rays of _Pattern 1 turn with it.
        vec2 d = (f - at) * toScreen;
        float rs = 0.07 * (0.5 + h3) * toScreen;
        float fade = (1.0 - smoothstep(0.75, 1.0, z)) * smoothstep(0.02, 0.15, z);
        float twinkle = 0.7 + 0.3 * sin(_TimeDate * 3.0 + h3 * 6.2831853);
        light += particleLight(d, rs, _Pattern == 1) * fade * twinkle;
    }

    vec3 c = _Color1.rgb * light * max(_Brightness, 0.0);
    c += vec3(max(light * max(_Brightness, 0.0) - 1.0, 0.0));
    c = clamp(c, 0.0, 1.0);
    float a = max(max(c.r, c.g), c.b);
    fragColor = a > 0.0 ? vec4(c / a, a * clamp(_Alpha, 0.0, 1.0) * clamp(_Color1.a, 0.0, 1.0)) : vec4(0.0);
}
