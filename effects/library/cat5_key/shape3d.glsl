// The ray-marched 3D shape model shared by the 3D shape effects.
//
// The including shader declares the family's properties (_InputTex, _Position, _ColorA, _ColorB,
// _ColorC, _Rotation2, _Length, _Strength, _Mirror, _Intensity, _Type, _Opacity, _Repeat, _Loop) and
// defines, after the include:
//   float shape3dDistance(vec3 p);         signed distance of the shape at the world point p
//   vec2  shape3dSurfaceUV(vec3 p, vec3 n); texture coordinate of the surface point p (normal n)
//
// Camera: at _Position, looking at the world origin, y up, focal length SHAPE3D_FOCAL over a screen
// that spans -1..1 vertically. The march takes at most _Loop steps (capped at 200).

float shape3dDistance(vec3 p);
vec2 shape3dSurfaceUV(vec3 p, vec3 n);

// A shape that shows its picture on part of its surface only defines SHAPE3D_TEXTURE_SHOWN before
// the include and, after it, float shape3dTextureShown(vec3 p, vec3 n): 1 where the picture shows
// at the surface point p (normal n), 0 where the model colour shows instead.
#ifdef SHAPE3D_TEXTURE_SHOWN
float shape3dTextureShown(vec3 p, vec3 n);
#endif

// A shape whose distance is only a bound may define SHAPE3D_STEP_SCALE (< 1) before the include to
// shorten every step of the march.
#ifndef SHAPE3D_STEP_SCALE
#define SHAPE3D_STEP_SCALE 1.0
#endif

const float SHAPE3D_FOCAL = 3.0;
const float SHAPE3D_FAR = 100.0;

// Euler angles in degrees (x, y, z) as the rotation Ry * Rx * Rz.
mat3 shape3dEuler(vec3 deg) {
    vec3 r = radians(deg);
    float cx = cos(r.x), sx = sin(r.x), cy = cos(r.y), sy = sin(r.y), cz = cos(r.z), sz = sin(r.z);
    mat3 rx = mat3(1.0, 0.0, 0.0, 0.0, cx, sx, 0.0, -sx, cx);
    mat3 ry = mat3(cy, 0.0, -sy, 0.0, 1.0, 0.0, sy, 0.0, cy);
    mat3 rz = mat3(cz, sz, 0.0, -sz, cz, 0.0, 0.0, 0.0, 1.0);
    return ry * rx * rz;
}

// The model-space point of the world point p, for a model at anchor rotated by the Euler angles.
vec3 shape3dToModel(vec3 p, vec3 anchor, vec3 rotationDeg) {
    return transpose(shape3dEuler(rotationDeg)) * (p - anchor);
}

// The camera ray through the screen point uv (0..1) of a target of the given aspect (w / h).
void shape3dCameraRay(vec2 uv, float aspect, out vec3 ro, out vec3 rd) {
    ro = _Position.xyz;
    vec3 fwd = length(ro) > 1e-6 ? normalize(-ro) : vec3(0.0, 0.0, 1.0);
    vec3 up0 = abs(fwd.y) > 0.999 ? vec3(0.0, 0.0, 1.0) : vec3(0.0, 1.0, 0.0);
    vec3 right = normalize(cross(up0, fwd));
    vec3 up = cross(fwd, right);
    vec2 q = vec2((uv.x * 2.0 - 1.0) * aspect, uv.y * 2.0 - 1.0);
    rd = normalize(q.x * right + q.y * up + SHAPE3D_FOCAL * fwd);
}

// Sphere tracing along the ray; returns the distance travelled, hit tells whether the surface was met.
float shape3dMarch(vec3 ro, vec3 rd, out bool hit) {
    float t = 0.0;
    hit = false;
    for (int i = 0; i < 200; ++i) {
        if (i >= _Loop) break;
        float d = shape3dDistance(ro + rd * t);
        if (abs(d) < 1e-3 * max(1.0, t)) {
            hit = true;
            break;
        }
        t += d * SHAPE3D_STEP_SCALE;
        if (t > SHAPE3D_FAR) break;
    }
    return t;
}

vec3 shape3dNormal(vec3 p) {
    const vec2 e = vec2(1e-3, 0.0);
    return normalize(vec3(shape3dDistance(p + e.xyy) - shape3dDistance(p - e.xyy),
                          shape3dDistance(p + e.yxy) - shape3dDistance(p - e.yxy),
                          shape3dDistance(p + e.yyx) - shape3dDistance(p - e.yyx)));
}

// Rounded box with half extents b and edge radius r (r clamped to the smallest half extent).
float shape3dRoundBox(vec3 p, vec3 b, float r) {
    r = clamp(r, 0.0, min(b.x, min(b.y, b.z)));
    vec3 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, max(q.y, q.z)), 0.0) - r;
}

// Face coordinates (0..1 across the face) of a box point: the face is the axis on which p / b is
// largest in magnitude.
vec2 shape3dBoxFaceUV(vec3 p, vec3 b) {
    vec3 a = abs(p / b);
    vec2 f;
    if (a.z >= a.x && a.z >= a.y) f = vec2(p.z < 0.0 ? p.x / b.x : -p.x / b.x, p.y / b.y);
    else if (a.x >= a.y) f = vec2(p.x > 0.0 ? p.z / b.z : -p.z / b.z, p.y / b.y);
    else f = vec2(p.x / b.x, p.y > 0.0 ? p.z / b.z : -p.z / b.z);
    return f * 0.5 + 0.5;
}

// Texture placement of face coordinates: scaled about the centre by 1 / (scale · crop), then moved
// by offset.
vec2 shape3dPlaceUV(vec2 f, vec2 scale, vec2 offset, float crop) {
    vec2 s = max(abs(scale), vec2(1e-4)) * max(crop, 1e-4);
    return (f - 0.5) / s + 0.5 - offset;
}

// The texture continued beyond its rectangle by _Repeat: 0 mirrored, 1 tiled, 2 transparent.
vec4 shape3dTexture(vec2 uv) {
    if (_Repeat == 2) {
        if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) return vec4(0.0);
        return texture(_InputTex, uv);
    }
    if (_Repeat == 1) return texture(_InputTex, fract(uv));
    return texture(_InputTex, 1.0 - abs(1.0 - mod(uv, 2.0)));
}

// The light direction (towards the light): the view axis turned by the angles of _Rotation2, or,
// when the including shader defines SHAPE3D_LIGHT_MATRIX (a rotation matrix expression that takes
// world directions into the light's frame, as a model matrix takes world points into the model),
// turned by the inverse of that matrix.
#ifdef SHAPE3D_LIGHT_MATRIX
vec3 shape3dLightDirection() { return normalize(transpose(mat3(SHAPE3D_LIGHT_MATRIX)) * vec3(0.0, 0.0, -1.0)); }
#else
vec3 shape3dLightDirection() { return normalize(shape3dEuler(_Rotation2.xyz) * vec3(0.0, 0.0, -1.0)); }
#endif

// The colour of the surface point p (normal n, ray direction rd, distance t) by _Type: 0 texture
// only, 1 point light at _Length along the light direction, 2 directional light, 3 depth (grey
// growing with t), 4 normals, 5 texture coordinates.
vec4 shape3dShade(vec3 p, vec3 n, vec3 rd, float t) {
    vec2 uv = shape3dSurfaceUV(p, n);
    if (_Type == 3) {
        float depth = clamp(t / (2.0 * max(length(_Position.xyz), 1e-3)), 0.0, 1.0);
        return vec4(vec3(depth), 1.0);
    }
    if (_Type == 4) return vec4(n * 0.5 + 0.5, 1.0);
    if (_Type == 5) return vec4(clamp(uv, 0.0, 1.0), 0.0, 1.0);
    vec4 tex = shape3dTexture(uv);
    float shown = 1.0;
#ifdef SHAPE3D_TEXTURE_SHOWN
    shown = shape3dTextureShown(p, n);
#endif
    if (_Repeat == 2 && tex.a <= 0.0 && shown > 0.0) return vec4(0.0);
    vec3 base = mix(_ColorA.rgb, tex.rgb, clamp(tex.a * _Opacity * shown, 0.0, 1.0));
    if (_Type == 0) return vec4(base, 1.0);
    vec3 l = shape3dLightDirection();
    float falloff = 1.0;
    if (_Type == 1) {
        vec3 toLight = l * _Length - p;
        float dist = length(toLight);
        l = toLight / max(dist, 1e-4);
        falloff = 1.0 / (1.0 + 0.02 * dist * dist);
    }
    float diffuse = max(dot(n, l), 0.0) * falloff;
    float spec = pow(max(dot(reflect(-l, n), -rd), 0.0), max(_Mirror, 1.0)) * falloff;
    vec3 lit = base * (_ColorC.rgb + _ColorB.rgb * _Strength * diffuse) + _ColorB.rgb * _Strength * spec * _Intensity;
    return vec4(clamp(lit, 0.0, 1.0), 1.0);
}

// The model seen through the screen point uv of the current target: transparent where no ray hits.
vec4 shape3dSample(vec2 uv) {
    float aspect = _ScreenParams.x / max(_ScreenParams.y, 1.0);
    vec3 ro, rd;
    shape3dCameraRay(uv, aspect, ro, rd);
    bool hit;
    float t = shape3dMarch(ro, rd, hit);
    if (!hit) return vec4(0.0);
    vec3 p = ro + rd * t;
    return shape3dShade(p, shape3dNormal(p), rd, t);
}

// Four samples on a rotated grid inside the pixel, averaged (the multi-sample pass).
vec4 shape3dSampleAntiAliased(vec2 uv) {
    vec2 px = 1.0 / max(_ScreenParams.xy, vec2(1.0));
    vec4 sum = shape3dSample(uv + px * vec2(0.125, 0.375)) + shape3dSample(uv + px * vec2(-0.375, 0.125)) +
               shape3dSample(uv + px * vec2(-0.125, -0.375)) + shape3dSample(uv + px * vec2(0.375, -0.125));
    return sum * 0.25;
}

// The post smoothing along one axis (dir = (1, 0) or (0, 1)): where the picture has an edge across
// that axis (a step in alpha or luma), the pixel is blended with its two neighbours.
vec4 shape3dPostSmooth(vec2 uv, vec2 dir) {
    vec2 px = dir / max(_ScreenParams.xy, vec2(1.0));
    vec4 c = texture(_InputTex, uv);
    vec4 a = texture(_InputTex, uv - px);
    vec4 b = texture(_InputTex, uv + px);
    const vec3 w = vec3(0.299, 0.587, 0.114);
    float step = max(max(abs(a.a - c.a), abs(b.a - c.a)), max(abs(dot(a.rgb - c.rgb, w)), abs(dot(b.rgb - c.rgb, w))));
    float edge = smoothstep(0.05, 0.3, step);
    return mix(c, (a + 2.0 * c + b) * 0.25, edge);
}
