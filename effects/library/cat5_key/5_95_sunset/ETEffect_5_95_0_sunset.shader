// ETEffect_5_95_0_sunset: a sun setting over a rolling sea in a fog.
// Pass 0, one view ray per pixel. The camera sits at (_Offset.x, _Position1.y + _Offset.y,
// _Position1.z) (its height kept above 0.01), looks along +z with the focal length _Scale (at
// least 0.05), its view widened by exp(0.5 _Position1.x), and is turned by _Rotation.xyz degrees
// (z first, then x, then y). The sun stands in the direction normalize(0, 0.25 - 0.1 _Progress, 1)
// (it sinks as _Progress grows): a disc of _Color where the ray is within 0.02 radians of it, and a
// halo _Color exp(-(1 - cos) 400 / _Strength). The sky is the fog colour _Color1 at the horizon,
// darkening to 0.35 of it three quarters up. A ray that falls hits the sea plane y = 0: its
// surface normal rolls with waves of height _Height moving with _Evolution; the sea shows the sky
// it reflects tinted by _Color2 (brighter at grazing angles), fading into the fog with distance.
// The colour times _Brightness, clamped, opaque. The layer itself is not shown.
#property _InputTex texture black
#property _Color color 1 0.6 0 1
#property _Color1 color 0.8 0.5 0.4 1
#property _Color2 color 0.78 0.6 1 1
#property _Progress float 0.75
#property _Speed float 1
#property _Phase float 1
#property _Evolution float 0
#property _Height float 1.2
#property _Strength float 2
#property _Brightness float 1
#property _Position vector 0 0 1 0
#property _Rotation vector 0 0 0 0
#property _Distance float 2
#property _FOV float 0
#property _Offset vector 0 0 0 0
#property _Scale float 1
#property _Position1 vector 0 0.2 -2 0
#pass 0 blend=off
vec3 sunsetTurn(vec3 v, vec3 degrees) {
    vec3 a = radians(degrees);
    v = vec3(cos(a.z) * v.x - sin(a.z) * v.y, sin(a.z) * v.x + cos(a.z) * v.y, v.z);
    v = vec3(v.x, cos(a.x) * v.y - sin(a.x) * v.z, sin(a.x) * v.y + cos(a.x) * v.z);
    return vec3(cos(a.y) * v.x + sin(a.y) * v.z, v.y, -sin(a.y) * v.x + cos(a.y) * v.z);
}
vec3 sunsetSky(vec3 rd, vec3 sun) {
    vec3 sky = mix(_Color1.rgb, 0.35 * _Color1.rgb, clamp(rd.y / 0.75, 0.0, 1.0));
    float c = dot(rd, sun);
    float disc = c > cos(0.02) ? 1.0 : 0.0;
    float halo = exp(-(1.0 - c) * 400.0 / max(_Strength, 1.0));
    return sky + _Color.rgb * (disc + halo);
}
void main() {
    float aspect = _ScreenParams.x / max(_ScreenParams.y, 1.0);
    vec2 sp = (v_uv - 0.5) * vec2(aspect, 1.0) * exp(0.5 * _Position1.x);
    vec3 rd = sunsetTurn(normalize(vec3(sp, max(_Scale, 0.05))), _Rotation.xyz);
    vec3 ro = vec3(_Offset.x, max(_Position1.y + _Offset.y, 0.01), _Position1.z);
    vec3 sun = normalize(vec3(0.0, 0.25 - 0.1 * _Progress, 1.0));
    vec3 colour;
    if (rd.y < -1e-4) {
        float t = ro.y / -rd.y;
        vec3 p = ro + rd * t;
        float k = 0.04 * _Height;
        vec3 n = normalize(vec3(-k * cos(2.0 * p.x + _Evolution), 1.0, -k * cos(1.7 * p.z + 1.3 * _Evolution)));
        vec3 r = reflect(rd, n);
        r.y = abs(r.y);
        float fresnel = pow(1.0 - max(dot(-rd, n), 0.0), 5.0);
        vec3 sea = sunsetSky(r, sun) * mix(_Color2.rgb, vec3(1.0), fresnel);
        colour = mix(sea, _Color1.rgb, 1.0 - exp(-0.08 * t));
    } else {
        colour = sunsetSky(rd, sun);
    }
    fragColor = vec4(clamp(colour * _Brightness, 0.0, 1.0), 1.0);
}
