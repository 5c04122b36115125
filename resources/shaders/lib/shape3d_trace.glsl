// Ray-marched 3D shapes over a transparent background.
// The including code defines, before this file, `float s3Shape(vec3 p)`: the signed distance of
// the shape in its own space (centred at the origin, unrotated). This file supplies the camera
// (a pinhole at the given position looking along +z, focal length 4 over the half height), the
// model placement (anchor, Euler rotation Ry Rx Rz in degrees), the march, the box-projected
// texture with its tiling, and the shadings:
//   type 0 texture only, 1 point light, 2 directional light, 3 depth, 4 normals, 5 texture uv.

struct S3Look {
    vec3 anchor;
    vec3 rotation;     // degrees
    vec3 camera;
    int loops;
    vec4 color;        // model colour
    float opacity;     // share of the texture over the model colour
    int type;
    vec4 lightColor;
    vec4 ambient;
    vec3 lightRotation;  // degrees
    float lightLength;
    float strength;
    float mirror;
    float intensity;
    vec2 texScale;
    vec2 texOffset;
    float clip;
    int repeat;        // 0 mirror, 1 tile, 2 transparent
};

mat3 s3Rotation(vec3 degreesXYZ) {
    vec3 r = radians(degreesXYZ);
    float cx = cos(r.x), sx = sin(r.x), cy = cos(r.y), sy = sin(r.y), cz = cos(r.z), sz = sin(r.z);
    mat3 rx = mat3(1.0, 0.0, 0.0, 0.0, cx, sx, 0.0, -sx, cx);
    mat3 ry = mat3(cy, 0.0, -sy, 0.0, 1.0, 0.0, sy, 0.0, cy);
    mat3 rz = mat3(cz, sz, 0.0, -sz, cz, 0.0, 0.0, 0.0, 1.0);
    return ry * rx * rz;
}

mat3 s3ModelRotation;
vec3 s3ModelAnchor;

vec3 s3Local(vec3 p) { return transpose(s3ModelRotation) * (p - s3ModelAnchor); }
float s3Map(vec3 p) { return s3Shape(s3Local(p)); }

vec3 s3Normal(vec3 p) {
    const vec2 e = vec2(1e-3, 0.0);
    return normalize(vec3(s3Map(p + e.xyy) - s3Map(p - e.xyy), s3Map(p + e.yxy) - s3Map(p - e.yxy),
                          s3Map(p + e.yyx) - s3Map(p - e.yyx)));
}

// The texture under the tiling mode; transparent outside the picture for mode 2.
vec4 s3Sample(vec2 uv, int repeatMode) {
    if (repeatMode == 2) {
        if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) return vec4(0.0);
    } else if (repeatMode == 0) {
        uv = 1.0 - abs(1.0 - mod(uv, 2.0));
    } else {
        uv = fract(uv);
    }
    return texture(_InputTex, uv);
}

// Box projection in the model's space: the face picked by the largest normal component; the unit
// square (-1..1) of that face holds the picture once at scale 1.
vec2 s3FaceUV(vec3 lp, vec3 ln, S3Look k) {
    vec3 a = abs(ln);
    vec2 q = a.x >= a.y && a.x >= a.z ? vec2(-sign(ln.x) * lp.z, lp.y)
           : (a.y >= a.z ? vec2(lp.x, -sign(ln.y) * lp.z) : vec2(sign(ln.z) * lp.x, lp.y));
    vec2 s = max(abs(k.texScale), vec2(1e-4)) * sign(k.texScale + 1e-9);
    vec2 uv = q / s * 0.5 + 0.5 + k.texOffset;
    float c = k.clip > 0.0 ? k.clip : 1.0;
    return (uv - 0.5) / c + 0.5;
}

// Traces the pixel at uv; (0, 0, 0, 0) where the ray misses. Also gives the hit distance.
vec4 s3Trace(vec2 uv, S3Look k, out float hitT) {
    s3ModelRotation = s3Rotation(k.rotation);
    s3ModelAnchor = k.anchor;
    float aspect = _ScreenParams.x / max(_ScreenParams.y, 1.0);
    vec2 p = (uv * 2.0 - 1.0) * vec2(aspect, 1.0);
    vec3 ro = k.camera;
    vec3 rd = normalize(vec3(p, 4.0));
    int loops = clamp(k.loops, 1, 400);
    float t = 0.0;
    bool hit = false;
    hitT = -1.0;
    for (int i = 0; i < 400; ++i) {
        if (i >= loops) break;
        float d = s3Map(ro + rd * t);
        if (d < 1e-3 * max(t, 1.0)) { hit = true; break; }
        t += d;
        if (t > 60.0) break;
    }
    if (!hit) return vec4(0.0);
    hitT = t;
    vec3 pos = ro + rd * t;
    vec3 n = s3Normal(pos);
    vec3 lp = s3Local(pos);
    vec3 ln = transpose(s3ModelRotation) * n;
    vec2 tuv = s3FaceUV(lp, ln, k);
    vec4 tex = s3Sample(tuv, k.repeat);
    vec3 albedo = mix(k.color.rgb, tex.rgb, clamp(tex.a * k.opacity, 0.0, 1.0));
    if (k.type == 3) return vec4(vec3(clamp((t - 2.0) / 16.0, 0.0, 1.0)), 1.0);
    if (k.type == 4) return vec4(n * 0.5 + 0.5, 1.0);
    if (k.type == 5) return vec4(fract(tuv), 0.0, 1.0);
    if (k.type == 0) return vec4(albedo, 1.0);
    vec3 lightDir = s3Rotation(k.lightRotation) * vec3(0.0, 0.0, -1.0);
    vec3 toLight = lightDir;
    float fall = 1.0;
    if (k.type == 1) {
        vec3 lightPos = s3ModelAnchor + lightDir * max(k.lightLength, 1e-3);
        toLight = normalize(lightPos - pos);
        float dist = length(lightPos - pos);
        fall = clamp(k.lightLength * k.lightLength / max(dist * dist, 1e-4), 0.0, 4.0);
    }
    float diffuse = max(dot(n, toLight), 0.0) * fall * k.strength;
    vec3 h = normalize(toLight - rd);
    float highlight = pow(max(dot(n, h), 0.0), max(k.mirror, 1.0)) * k.intensity * fall * k.strength;
    vec3 col = albedo * (k.ambient.rgb + k.lightColor.rgb * diffuse) + k.lightColor.rgb * highlight;
    return vec4(clamp(col, 0.0, 1.0), 1.0);
}

vec4 s3Render(vec2 uv, S3Look k) {
    float t;
    return s3Trace(uv, k, t);
}

// Four traces on a rotated grid inside the pixel, averaged (premultiplied).
vec4 s3RenderSupersampled(vec2 uv, S3Look k) {
    vec2 px = 1.0 / max(_ScreenParams.xy, vec2(1.0));
    vec4 sum = vec4(0.0);
    sum += s3Render(uv + px * vec2(-0.125, -0.375), k);
    sum += s3Render(uv + px * vec2(0.375, -0.125), k);
    sum += s3Render(uv + px * vec2(0.125, 0.375), k);
    sum += s3Render(uv + px * vec2(-0.375, 0.125), k);
    return sum * 0.25;
}

// One direction of the post anti-aliasing: where the alpha or luminance changes across the
// pixel, blend it with its two neighbours along `axis` (1 2 1); elsewhere keep it.
vec4 s3EdgeSmooth(sampler2D tex, vec2 uv, vec2 axis) {
    vec2 px = axis / max(_ScreenParams.xy, vec2(1.0));
    vec4 a = texture(tex, uv - px), c = texture(tex, uv), b = texture(tex, uv + px);
    const vec3 w = vec3(0.299, 0.587, 0.114);
    float edge = max(abs(a.a - b.a), abs(dot(a.rgb, w) - dot(b.rgb, w)));
    return mix(c, (a + 2.0 * c + b) * 0.25, clamp(edge * 4.0, 0.0, 1.0));
}
