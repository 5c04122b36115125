// White noise. Per pixel p (whole pixel coordinates of the target) and channel k the noise is
// n_k = orvikLatticeHash(p.x, p.y, k) for the coloured noise (_Type 1) and n_0 for every channel
// otherwise; rgb = clamp(c.rgb + (n - 0.5) * _Intensity, 0, 1), alpha = c.a.
#property _InputTex texture black
#property _Intensity float 1.0
#property _Type int 0
#pass 0 blend=off
#include "lib/fbm.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec2 p = floor(gl_FragCoord.xy);
    float n0 = orvikLatticeHash(vec3(p, 0.0));
    vec3 n = _Type == 1 ? vec3(n0, orvikLatticeHash(vec3(p, 1.0)), orvikLatticeHash(vec3(p, 2.0))) : vec3(n0);
    fragColor = vec4(clamp(c.rgb + (n - 0.5) * _Intensity, 0.0, 1.0), c.a);
}
