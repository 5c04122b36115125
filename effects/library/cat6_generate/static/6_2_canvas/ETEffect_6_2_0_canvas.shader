// Canvas. A weave of threads every 4 pixels, w = 0.5 + 0.25 * (sin(pi x / 2) + sin(pi y / 2)),
// with a grain per pixel and phase: g = orvikLatticeHash(x, y, floor(_Intensity * 997) + k),
// k = 0 for black and white (_Mode 0), 0 to 2 per channel for colour (_Mode 1). The texture
// t = 0.6 w + 0.4 g lays over the input: rgb = clamp(c.rgb + (t - 0.5) * 0.3, 0, 1), alpha
// kept.
#property _InputTex texture black
#property _Mode int 0
#property _Intensity float 0.0
#pass 0 blend=off
#include "lib/fbm.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec2 p = floor(gl_FragCoord.xy);
    float w = 0.5 + 0.25 * (sin(1.5707963 * p.x) + sin(1.5707963 * p.y));
    float phase = floor(_Intensity * 997.0) * 3.0;
    float g0 = orvikLatticeHash(vec3(p, phase));
    vec3 g = _Mode == 1 ? vec3(g0, orvikLatticeHash(vec3(p, phase + 1.0)), orvikLatticeHash(vec3(p, phase + 2.0)))
                        : vec3(g0);
    vec3 t = 0.6 * w + 0.4 * g;
    fragColor = vec4(clamp(c.rgb + (t - 0.5) * 0.3, 0.0, 1.0), c.a);
}
