// The smooth bevel of cat1_distort/stylise/1_54_Smoothbevelnew/. It reads the properties its shader
// declares.
//
// Relief: the picture's coverage (alpha, transparent outside the picture) averaged over a disc of
// _Radius pixels of _InputTex, sampled at _Spec points of a golden-angle spiral; inside a shape it
// rises smoothly from its edge to 1 within the radius.
// Lighting: the normal of that relief (its slope per radius), lit by a diffuse light from _Angle_d
// (degrees, counter-clockwise from +x) at height _Elevation_d, which lightens the slopes facing
// it and darkens those turned away, and a specular light from _Angle_s at height _Elevation_s,
// whose highlight beyond that of a flat surface is added; each in its colour, strength and
// alpha. Flat areas keep their colour; the picture's alpha is kept.
#include "lib/sampling.glsl"

float orvikBevelRelief(vec2 uv) {
    int n = clamp(_Spec, 1, 50);
    vec2 texel = _InputTex_TexelSize.xy;
    float sum = orvikSampleInside(_InputTex, uv).a;
    for (int i = 1; i < n; ++i) {
        float fi = float(i);
        float r = sqrt(fi / float(n)) * _Radius;
        float t = fi * 2.39996323;
        sum += orvikSampleInside(_InputTex, uv + vec2(cos(t), sin(t)) * r * texel).a;
    }
    return sum / float(n);
}

vec3 orvikBevelLightDirection(float angleDegrees, float elevation) {
    float a = radians(angleDegrees);
    return normalize(vec3(cos(a), sin(a), elevation));
}

vec4 orvikBevelLight(vec2 uv) {
    vec4 src = texture(_InputTex, uv);
    vec2 rt = _InputTex1_TexelSize.xy;
    float gx = (texture(_InputTex1, uv + vec2(rt.x, 0.0)).r - texture(_InputTex1, uv - vec2(rt.x, 0.0)).r) * 0.5;
    float gy = (texture(_InputTex1, uv + vec2(0.0, rt.y)).r - texture(_InputTex1, uv - vec2(0.0, rt.y)).r) * 0.5;
    // The radius in texels of the relief, which may be smaller than the picture.
    float radius = max(_Radius * _InputTex1_TexelSize.z * _InputTex_TexelSize.x, 1.0);
    vec3 normal = normalize(vec3(-gx * radius, -gy * radius, 1.0));

    float diffuse = dot(normal, orvikBevelLightDirection(_Angle_d, _Elevation_d)) -
                    orvikBevelLightDirection(_Angle_d, _Elevation_d).z;
    vec3 halfway = normalize(orvikBevelLightDirection(_Angle_s, _Elevation_s) + vec3(0.0, 0.0, 1.0));
    float specular = max(pow(max(dot(normal, halfway), 0.0), 24.0) - pow(halfway.z, 24.0), 0.0);

    vec3 rgb = src.rgb + _Color_d.rgb * diffuse * _Intensity_d * _Alpha_d * _Color_d.a +
               _Color_s.rgb * specular * _Intensity_s * _Alpha_s * _Color_s.a;
    return vec4(clamp(rgb, 0.0, 1.0), src.a);
}
