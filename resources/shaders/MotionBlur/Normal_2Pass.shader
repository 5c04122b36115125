// Layer motion blur, one draw of a combined mesh: every copy of the layer quad sits at one sample
// of the layer's path and adds its image at _EffectIntensity (1 / number of samples).
//
// Pass 0 accumulates premultiplied colour (rgb * a, a) additively into a cleared half-float
// target, so n samples of an opaque layer sum to coverage 1 where they all overlap and to k / n
// where k of them do. The vertex stage shears every copy by the layer's skew, precomputed by
// ZRLayersCommonUtils::SetPropMaterialSkew (_SkewABCTheta, _SkewT1T2T3T4, _Skew in radians,
// _Size = frame size, _renderTranslate = layer centre); skew 0 leaves the copies unchanged.
//
// Pass 1 (blit of the sum) turns the sum back into straight alpha for the layer composite. Where
// no sample left coverage (below half of the smallest step one sample of an 8-bit alpha can add,
// which depends on _motionSample), the pixel is transparent and carries the colour of the
// composite below (_BGTex), so that filtering the blurred image at its outer edge fades into
// the composite instead of into black.
#property _MainTex texture black
#property _BGTex texture black
#property _EffectIntensity float 1.0
#property _motionSample float 1.0
#property _Skew float 0.0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#common
// The layer skew applied to a world-space point (frame pixels, origin at the frame centre).
vec2 zrMotionSkew(vec2 p) {
    if (_Skew == 0.0 || _Size.x <= 0.0 || _Size.y <= 0.0) return p;
    float u = (p.x - _renderTranslate.x) / _Size.x + 0.5;
    float v = (p.y - _renderTranslate.y) / _Size.y + 0.5;
    float d = _SkewABCTheta.x * u + _SkewABCTheta.y * v + _SkewABCTheta.z;
    float l = sqrt(_SkewABCTheta.x * _SkewABCTheta.x + _SkewABCTheta.y * _SkewABCTheta.y);
    if (l <= 0.0) return p;
    float m = tan(abs(_Skew)) * abs(d / l);
    float ex = abs(sin(_SkewABCTheta.w) * m);
    float ey = abs(cos(_SkewABCTheta.w) * m);
    float sigma = (_Skew <= 0.0 ? 1.0 : -1.0) * (d <= 0.0 ? 1.0 : -1.0);
    vec2 e = vec2(sigma * ex, sigma * ey);
    vec2 dir = _SkewT1T2T3T4.x == 1.0 ? vec2(1.0, -1.0)
             : (_SkewT1T2T3T4.y == 1.0 ? vec2(1.0, 1.0) : (_SkewT1T2T3T4.z == 1.0 ? vec2(-1.0, 1.0) : vec2(-1.0, -1.0)));
    vec2 uv = vec2(u, v) + dir * e;
    return vec2((uv.x - 0.5) * _Size.x + _renderTranslate.x, (uv.y - 0.5) * _Size.y + _renderTranslate.y);
}
#pass 0 name=Samples blend=add
#vertex
void main() {
    mat4 m = orvik_ObjectToWorld();
    vec4 wp = m * vec4(a_position, 1.0);
    wp.xy = zrMotionSkew(wp.xy);
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color;
    v_normal = mat3(m) * a_normal;
    gl_Position = _MatrixVP * wp;
}
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(c.rgb * c.a, c.a) * clamp(_EffectIntensity, 0.0, 1.0);
}
#pass 1 name=Finish blend=off
void main() {
    vec4 sum = texture(_MainTex, v_uv);
    float threshold = 0.5 / (255.0 * max(_motionSample, 1.0));
    if (sum.a <= threshold) {
        fragColor = vec4(texture(_BGTex, v_uv).rgb, 0.0);
        return;
    }
    fragColor = vec4(clamp(sum.rgb / sum.a, 0.0, 1.0), clamp(sum.a, 0.0, 1.0));
}
