// ETEffect_6_17_0_SeascapeMX3D海景: a sea surface ray-marched under a sky. The waves are _Octave
// layers of crossing crests (height _WaveHeight, sharpness _WaveChoppy, frequency _WaveFrequency,
// widened by _Scale) warped by value noise and moving with _WaveEvolution; a ray finds the
// surface by bisection (_MapDetail sets the refinement). Water colour: _BaseColor plus the
// reflected sky and the diffuse light in _DiffuseColor, tinted by _WaveBlendColor; the sky is
// tinted by _SkyBlendColor, a dark sky with a moon and stars when _NightMode is 1. The camera:
// the view shifted by _Offset.xy, moved forward by _CamProgress, turned by _CamLandscape (yaw),
// _CamPotrait (pitch) and _ProgressC (roll), degrees; _Adaptive 1 keeps the picture's aspect.
// Alpha is _Alpha.
#property _InputTex texture black
#property _NightMode int 0
#property _Intensity float 0
#property _WaveHeight float 0.5
#property _WaveChoppy float 0.5
#property _WaveFrequency float 0.5
#property _BaseColor color 0.1 0.19 0.22 1
#property _DiffuseColor color 0.55 0.9 0.7 1
#property _WaveBlendColor color 1 1 1 1
#property _SkyBlendColor color 1 1 1 1
#property _Octave int 4
#property _MapDetail int 3
#property _Scale float 1
#property _Alpha float 1
#property _Adaptive int 1
#property _WaveEvolution float 0
#property _Offset vector 0 0 0 0
#property _CamProgress float 0
#property _CamLandscape float 0
#property _CamPotrait float 0
#property _ProgressC float 0
#pass 0 blend=off
#include "lib/fbm.glsl"
#include "lib/noise.glsl"

const vec3 kSunDir = vec3(0.0, 0.36, -0.93);

// One crest line across the sea: 0 in the troughs, 1 on the crest, sharper for a larger choppiness.
float seaCrest(vec2 q, float choppy) {
    float s = 0.5 + 0.5 * sin(q.x + 0.8 * sin(q.y * 0.55));
    return pow(s, 1.0 + 2.5 * choppy);
}

float seaHeight(vec2 p, int octaves) {
    float t = _WaveEvolution;
    float freq = 0.16 + 0.6 * clamp(_WaveFrequency, 0.0, 1.0);
    float amp = clamp(_WaveHeight, 0.0, 2.0);
    float choppy = clamp(_WaveChoppy, 0.0, 4.0);
    p /= clamp(_Scale, 0.05, 100.0);
    const mat2 turn = mat2(1.6, 1.2, -1.2, 1.6);
    float h = 0.0;
    for (int k = 0; k < 8; ++k) {
        if (k >= octaves) break;
        vec2 q = p * freq;
        float warp = orvikValueNoise(vec3(q * 0.45, float(k) * 3.7)) * 2.0;
        h += amp * (seaCrest(q + vec2(t, 0.3 * t) + warp, choppy) + seaCrest(q.yx * 0.9 - vec2(0.7 * t, t) + warp, choppy));
        p = turn * p;
        freq *= 1.9;
        amp *= 0.24;
        choppy = mix(choppy, 1.0, 0.2);
    }
    return h;
}

vec3 seaSky(vec3 dir) {
    float up = max(dir.y, 0.0);
    vec3 sky;
    if (_NightMode == 1) {
        sky = mix(vec3(0.05, 0.07, 0.14), vec3(0.005, 0.01, 0.04), pow(up, 0.5));
        vec3 moonDir = normalize(vec3(0.25, 0.3, -0.92));
        float m = dot(dir, moonDir);
        sky += vec3(0.9, 0.9, 0.8) * smoothstep(0.9990, 0.9995, m) + vec3(0.10, 0.12, 0.16) * pow(max(m, 0.0), 60.0);
        vec2 cell = floor(dir.xz / max(dir.y, 0.05) * 60.0);
        float star = step(0.995, orvikHash12(cell)) * smoothstep(0.02, 0.2, up);
        sky += vec3(star * 0.8);
    } else {
        sky = mix(vec3(0.75, 0.8, 0.85), vec3(0.2, 0.42, 0.75), pow(up, 0.6));
        float s = max(dot(dir, kSunDir), 0.0);
        sky += vec3(1.0, 0.85, 0.6) * (pow(s, 400.0) * 2.0 + pow(s, 12.0) * 0.25);
    }
    return sky * _SkyBlendColor.rgb;
}

vec3 seaTurn(vec3 d, float yaw, float pitch, float roll) {
    float cr = cos(roll), sr = sin(roll);
    d.xy = mat2(cr, sr, -sr, cr) * d.xy;
    float cp = cos(pitch), sp = sin(pitch);
    d.yz = mat2(cp, sp, -sp, cp) * d.yz;
    float cy = cos(yaw), sy = sin(yaw);
    d.xz = mat2(cy, sy, -sy, cy) * d.xz;
    return d;
}

void main() {
    vec2 uv = (v_uv - 0.5 + _Offset.xy) * 2.0;
    if (_Adaptive == 1) {
        vec2 px = vec2(dFdx(v_uv.x), dFdy(v_uv.y));
        uv.x *= abs(px.y) / max(abs(px.x), 1e-6);
    }
    float rad = 0.017453292;
    vec3 dir = normalize(vec3(uv, -2.0));
    dir = seaTurn(dir, _CamLandscape * rad, -0.22 + _CamPotrait * rad, _ProgressC * rad);
    vec3 ro = vec3(0.0, 3.5, -_CamProgress);

    int octaves = clamp(_Octave, 1, 8);
    int steps = 3 + 2 * clamp(_MapDetail, 1, 5);
    vec3 color = seaSky(dir);
    float tFar = 1000.0;
    vec3 far = ro + dir * tFar;
    float hFar = far.y - seaHeight(far.xz, max(octaves - 1, 1));
    if (dir.y < 0.0 && hFar < 0.0) {
        float tNear = 0.0, hNear = ro.y - seaHeight(ro.xz, max(octaves - 1, 1));
        float t = 0.0;
        for (int i = 0; i < 13; ++i) {
            if (i >= steps) break;
            t = mix(tNear, tFar, hNear / max(hNear - hFar, 1e-4));
            vec3 p = ro + dir * t;
            float h = p.y - seaHeight(p.xz, max(octaves - 1, 1));
            if (h < 0.0) { tFar = t; hFar = h; } else { tNear = t; hNear = h; }
        }
        vec3 p = ro + dir * t;
        float e = 0.002 + 0.0015 * t;
        float h0 = seaHeight(p.xz, octaves);
        vec3 n = normalize(vec3(h0 - seaHeight(p.xz + vec2(e, 0.0), octaves), e,
                                h0 - seaHeight(p.xz + vec2(0.0, e), octaves)));
        float fresnel = pow(clamp(1.0 - max(dot(n, -dir), 0.0), 0.0, 1.0), 3.0) * 0.65;
        vec3 reflected = seaSky(reflect(dir, n));
        vec3 lightDir = _NightMode == 1 ? normalize(vec3(0.25, 0.3, -0.92)) : kSunDir;
        float diffuse = pow(dot(n, lightDir) * 0.4 + 0.6, 80.0);
        float light = _NightMode == 1 ? 0.25 : 1.0;
        vec3 refracted = _BaseColor.rgb + _DiffuseColor.rgb * diffuse * 0.12 * light;
        vec3 water = mix(refracted, reflected, fresnel);
        water += _DiffuseColor.rgb * 0.18 * max(p.y - 0.6 * _WaveHeight, 0.0) * light;
        water *= _WaveBlendColor.rgb;
        float fog = clamp(t / 600.0, 0.0, 1.0);
        color = mix(water, color, fog * fog);
    }
    fragColor = vec4(clamp(color, 0.0, 1.0), clamp(_Alpha, 0.0, 1.0));
}
