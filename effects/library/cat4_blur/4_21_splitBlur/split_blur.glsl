// The moving bands of the split blur. Expects the including file to declare _Evolution, _Amount,
// _Angle (radians, the band direction), _Type, _Smooth and _Strength.
//   along   = dot(uv - 0.5, (cos a, sin a)) * _Amount + _Evolution
//   across  = dot(uv - 0.5, (-sin a, cos a))
//   s       = along + _Strength * 0.25 * sin(2 pi * 2 * across)          (distortion)
//   curve   = fract(s) (linear), 1 - |2 fract(s) - 1| (triangle), 0.5 + 0.5 sin(2 pi s) (sine)
//   map     = mix(curve, smoothstep(0, 1, curve), _Smooth), in 0..1
const float SPLIT_PI = 3.14159265358979;

float splitBandMap(vec2 uv) {
    vec2 dir = vec2(cos(_Angle), sin(_Angle));
    vec2 q = uv - 0.5;
    float along = dot(q, dir) * float(_Amount) + _Evolution;
    float across = dot(q, vec2(-dir.y, dir.x));
    float s = along + _Strength * 0.25 * sin(2.0 * SPLIT_PI * 2.0 * across);
    float curve;
    if (_Type == 1) {
        curve = 1.0 - abs(2.0 * fract(s) - 1.0);
    } else if (_Type == 2) {
        curve = 0.5 + 0.5 * sin(2.0 * SPLIT_PI * s);
    } else {
        curve = fract(s);
    }
    return clamp(mix(curve, smoothstep(0.0, 1.0, curve), _Smooth), 0.0, 1.0);
}

// The layer at uv after the tiling mode: 0 mirror, 1 tile, 2 none (transparent outside).
vec4 splitSample(sampler2D tex, vec2 uv) {
    if (_MotionTileMode == 0) {
        vec2 m = mod(uv, 2.0);
        uv = mix(m, 2.0 - m, step(1.0, m));
    } else if (_MotionTileMode == 1) {
        uv = fract(uv);
    } else if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
        return vec4(0.0);
    }
    return texture(tex, uv);
}
