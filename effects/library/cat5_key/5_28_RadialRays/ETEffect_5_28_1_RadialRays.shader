// ETEffect_5_28_1_RadialRays: radial rays (radial_rays.glsl), all in one draw from the
// matrices of "_TransformMatrix" (ray i: column 0 (sx, sy, length factor, length), column 1
// (direction, "_Angle", angular step, -), column 2 its colour, column 3 (thickness, -, -, -)).
// Pass 2 evaluates only the ray nearest in angle (regular wedges, which never overlap); pass 3
// (and pass 0, the same) lays every ray over the ones before; pass 1 turns the light in "_InputTex" into the picture.
#property _InputTex texture black
#property _InputTexBottom texture black
#property _Color color 1 1 1 1
#property _Offset vector 0 0 0 0
#property _Size float 1
#property _Stretch vector 1 1 0 0
#property _Angle float 0
#property _Opacity float 1
#property _Mode int 0
#property _Amount int 3
#property _Intensity float 1
#property _Transition float 0
#property _Thickness float 1
#property _Feather vector 0 0 0 0
#property _Random float 0
#property _Seed int 0
#property _RandomColor float 1
#property _RandomLength float 1
#property _RandomThickness float 1
#property _RandomSpace float 1
#property _Speed float 0
#property _Phase float 0
#property _Amplitude float 0.01
#property _Frequency float 0.9
#property _WaveSpeed float 0
#property _Evolution float 0
#property _RatioWtoH float 1
#property _TransformMatrix matrix[100]
#common
#include "radial_rays.glsl"
#ifdef ORVIK_FRAGMENT
int raysCount() { return clamp(_Amount, 0, 100); }
vec4 raysWave() { return vec4(_Amplitude, _Frequency, _Evolution, 0.0); }
vec3 raysOne(vec3 below, vec2 p, int i) {
    mat4 m = _TransformMatrix[i];
    vec2 place = orvikRaysPlace(p, m[0].xy, m[0].w, raysWave());
    float cov = orvikRaysCoverage(place, m[0].w, m[1].x + m[1].y, m[1].z, m[3].x, _Transition, _Intensity, _Feather);
    return orvikRaysOver(below, m[2], cov);
}
vec3 raysAll() {
    int n = raysCount();
    vec2 p = orvikRaysPoint(v_uv, _Offset, _RatioWtoH);
    vec3 light = vec3(0.0);
    for (int i = 0; i < 100; ++i) {
        if (i >= n) break;
        light = raysOne(light, p, i);
    }
    return light;
}
#endif
#pass 0 name=AllRays blend=off
void main() { fragColor = vec4(raysAll(), 1.0); }
#pass 1 name=Image blend=off
void main() { fragColor = orvikRaysImage(texture(_InputTex, v_uv).rgb, _Opacity); }
#pass 2 name=RegularRays blend=off
void main() {
    int n = raysCount();
    vec3 light = vec3(0.0);
    if (n > 0) {
        vec2 p = orvikRaysPoint(v_uv, _Offset, _RatioWtoH);
        mat4 m0 = _TransformMatrix[0];
        vec2 place = orvikRaysPlace(p, m0[0].xy, 1.0, raysWave());
        float step = m0[1].z;
        int k = step > 0.0 ? int(mod(floor((place.x - m0[1].y) / step + 0.5), float(n))) : 0;
        light = raysOne(light, p, clamp(k, 0, n - 1));
    }
    fragColor = vec4(light, 1.0);
}
#pass 3 name=Rays blend=off
void main() { fragColor = vec4(raysAll(), 1.0); }
