// Noisify. Per pixel p (whole pixel coordinates of the target) and channel k the random value
// is n_k = orvikLatticeHash(p.x, p.y, k + 3); rgb = mix(c.rgb, n, clamp(_Noise, 0, 1)),
// alpha = c.a.
#property _InputTex texture black
#property _Noise float 0.0
#pass 0 blend=off
#include "lib/fbm.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec2 p = floor(gl_FragCoord.xy);
    vec3 n = vec3(orvikLatticeHash(vec3(p, 3.0)), orvikLatticeHash(vec3(p, 4.0)), orvikLatticeHash(vec3(p, 5.0)));
    fragColor = vec4(mix(c.rgb, n, clamp(_Noise, 0.0, 1.0)), c.a);
}
