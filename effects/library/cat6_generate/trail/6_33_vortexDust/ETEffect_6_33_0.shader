// Vortex dust. The pixel in units of the shorter side about the centre, moved by -_Position,
// turned by -_Angle degrees, divided by _Stretch and by _Scale, at radius r and angle theta,
// is swirled to the angle phi = theta + _Pan / (4 r + 0.3) + _Progress * 0.5 (the inner dust
// winds and runs faster). At the swirled point s = r (cos phi, sin phi) the dust density is
// d = fbm(3 s, _Seed) (5 octaves) gathered into two spiral arms,
// d * (0.5 + 0.5 cos(2 phi))^2; the specks are the cells of a grid of 60 a unit in s whose hash
// is below d * _Amount / 10, each a soft dot of strength 0.5 + 0.5 * hash. The light,
// times _Brightness, is cleared toward the centre by _Mask (times smoothstep(0, 0.3, r)) and
// drawn in _Color1 (alpha times _Alpha) over _Color2.
#property _InputTex texture black
#property _Amount float 5
#property _Seed float 1
#property _Pan float 2.8
#property _Mask float 0
#property _Scale float 0.5
#property _Angle float 0
#property _Position vector 0 0 0 0
#property _Stretch vector 1 1 0 0
#property _Alpha float 1
#property _Brightness float 1
#property _Color1 color 1 1 1 1
#property _Color2 color 0 0 0 0
#property _Progress float 0
#pass 0 blend=off
#include "lib/fbm.glsl"
#include "lib/alpha.glsl"
void main() {
    vec2 size = _ScreenParams.xy;
    vec2 p = (v_uv - 0.5) * size / max(min(size.x, size.y), 1.0) - _Position.xy;
    float a = radians(_Angle);
    p = mat2(cos(a), -sin(a), sin(a), cos(a)) * p;
    vec2 st = vec2(abs(_Stretch.x) < 0.001 ? 0.001 : _Stretch.x, abs(_Stretch.y) < 0.001 ? 0.001 : _Stretch.y);
    p /= st * max(_Scale, 0.01);
    float r = length(p);
    float phi = atan(p.y, p.x) + _Pan / (4.0 * r + 0.3) + _Progress * 0.5;
    vec2 s = r * vec2(cos(phi), sin(phi));
    float arms = 0.5 + 0.5 * cos(2.0 * phi);
    float density = orvikFbm(vec3(3.0 * s, _Seed), 5) * arms * arms;
    vec2 q = s * 60.0;
    vec2 cell = floor(q);
    float light = 0.0;
    float h = orvikLatticeHash(vec3(cell, _Seed + 7.0));
    if (h < density * clamp(_Amount, 0.0, 30.0) / 10.0) {
        vec2 at = cell + 0.3 + 0.4 * vec2(orvikLatticeHash(vec3(cell, 21.0)), orvikLatticeHash(vec3(cell, 22.0)));
        light = (0.5 + 0.5 * orvikLatticeHash(vec3(cell, 23.0))) * (1.0 - smoothstep(0.1, 0.35, length(q - at)));
    }
    light *= mix(1.0, smoothstep(0.0, 0.3, r), clamp(_Mask, 0.0, 1.0));
    float m = clamp(light * _Brightness * _Alpha * _Color1.a, 0.0, 1.0);
    fragColor = orvikSourceOver(clamp(_Color1.rgb, 0.0, 1.0), m, clamp(_Color2.rgb, 0.0, 1.0), clamp(_Color2.a, 0.0, 1.0));
}
