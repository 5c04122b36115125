// ETEffect_4_77_0_smoothRays: soft rays of the layer's light along `_Angle`.
// Pass 0, in output pixels (p the pixel centre, c the centre of the output, S its size):
//   dir = (cos, sin) of `_Angle` degrees (0 points to +x, 90 to +y: up the rows),
//   length L = max(`_Length`, 0) * 0.25 * min(S.x, S.y) pixels, n = `_Iterations` samples (1..1024),
//   sample i = 0 .. n - 1 at f = i / n:
//     q_i = c + (p - c) / max(1 + (`_Scale` - 1) * f, 0.001) - dir * L * f
//   (upstream along dir, and for `_Scale` > 1 also toward the centre, so the rays widen as they go),
//   read transparent outside the input, weighted 1 - `_Fade` * f (clamped to 0..1);
//   light = max(0, `_Brightness` * `_Color`.rgb * `_Color`.a * `_Opacity` * sum(rgb * a * weight) / n),
//   added to the layer in premultiplied space with the light's alpha max(light.r, light.g, light.b)
//   (lib/alpha.glsl orvikAddPremultiplied), then straight again. Without light the layer is
//   copied as it is.
#property _InputTex texture black
#property _Color color 1 1 1 1
#property _Brightness float 0.2
#property _Opacity float 0.5
#property _Fade float 0.5
#property _Angle float 0
#property _Length float 1
#property _Scale float 1
#property _Iterations int 50
#pass 0 blend=off
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    vec2 size = _ScreenParams.xy;
    float a = radians(_Angle);
    vec2 dir = vec2(cos(a), sin(a));
    float len = max(_Length, 0.0) * 0.25 * min(size.x, size.y);
    int n = clamp(_Iterations, 1, 1024);
    float fade = clamp(_Fade, 0.0, 1.0);
    vec2 p = v_uv * size;
    vec2 c = 0.5 * size;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < n; ++i) {
        float f = float(i) / float(n);
        vec2 q = c + (p - c) / max(1.0 + (_Scale - 1.0) * f, 0.001) - dir * len * f;
        vec4 s = orvikSampleInside(_InputTex, q / size);
        sum += s.rgb * s.a * (1.0 - fade * f);
    }
    vec3 light = max(_Brightness * _Color.rgb * _Color.a * _Opacity * sum / float(n), vec3(0.0));
    float la = max(light.r, max(light.g, light.b));
    if (!(la > 0.0)) {
        fragColor = src;
        return;
    }
    fragColor = orvikUnpremultiply(orvikAddPremultiplied(light / la, la, src.rgb, src.a));
}
