// Motion-tile plane: every output pixel of the canvas (_CanvasSize, centred) is traced onto the
// plane that _TransformMatrix places, along z for a 2D host or along the view ray from the
// camera at _CameraPos for a 3D one (keyword MOTIONTILE_PERSPECTIVE), and the hit is taken into
// tile space by _TransformMatrixInverse; with keyword MOTIONTILE_SKEW the host's shear is undone
// first, per pixel. An edge-on plane (_ExtremeAngle 0) shows nothing. In tile space tiles of
// _MotionTileQuadSize repeat on a centred grid of _MotionTileGrid (rows, columns) cells with
// centres _MotionTileClipRange.xy tiles apart.
// Every odd row (direction 0) or odd column (direction 1) is shifted by _MotionTileOffset of the
// spacing; mode 2 mirrors odd rows in y and odd columns in x; mode 3 draws only the centre tile.
// Every tile is rotated by _MotionTileRotation (radians) and scaled by _MotionTileScale about its
// centre. Outside the tiles the output is transparent.
// Drawn instanced, each instance is one tile cell (the layer culls the cells that miss the
// target): a_instanceMatrix column 0 holds the cell's quad in grid space (tile space less the
// centre offset) as (min.xy, max.xy), column 1 the tile's centre in grid space and the mirror
// signs. Everything but the texture read is affine over the quad, so the vertex stage computes
// the texture coordinate and the fragment stage only reads the tile.
// Passes: 0 first run of an image layer, 1 first run of a text or vector layer, 2 later runs.
#property _MainTex texture black
#property _MotionTileMode int 1
#property _MotionTileClipRange vector 1 1 0 0
#property _MotionTileCenter vector 0.5 0.5 0 0
#property _MotionTileOffset float 0
#property _MotionTileOffsetDirection int 0
#property _MotionTileSize vector 1 1 1 0
#property _MotionTileScale float 1
#property _MotionTileRotation float 0
#property _MotionTileGrid vector 21 21 0 0
#property _MotionTileQuadSize vector 1 1 0 0
#property _ClampMode int 1
#property _TransformMatrix matrix
#property _TransformMatrixInverse matrix
#property _IdentityMatrix matrix
#property _CameraPos vector 0 0 0 0
#property _InputTexSize vector 1 1 0 0
#property _SourceTexSize vector 1 1 0 0
#property _LayerSize vector 1 1 0 0
#property _CanvasSize vector 1 1 0 0
#property _ProjectSize vector 1 1 0 0
#property _NearPlane float 0.01
#property _FarPlane float 10000
#property _Mask3DSize vector 0 0 0 0
#property _Mask3DMode int 0
#property _ExtremeAngle int 1
#property _AntialiasingSize vector 0 0 0 0
#property _Skew float 0.0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#keywords MOTIONTILE_SKEW
#keywords MOTIONTILE_PERSPECTIVE
#common
#include "motiontile.glsl"
// The plane point seen at canvas point p in homogeneous form, (o.xy d.z - o.z d.xy, d.z) for the
// ray o + t d in plane space: affine in p (o or d is constant), so the vertex stage computes it
// at the corners and it interpolates exactly over the target.
vec3 mtPlaneHomogeneous(mat4 inv, vec2 p) {
    vec4 origin, dir;
    mtViewRay(p, origin, dir);
    vec4 o4 = inv * origin;
    vec3 o = o4.xyz / o4.w;
    vec3 d = (inv * dir).xyz;
    return vec3(o.xy * d.z - o.z * d.xy, d.z);
}
#if defined(ORVIK_VERTEX) && defined(ORVIK_INSTANCING)
void mtCellVertex() {
    vec4 rect = a_instanceMatrix[0];
    vec4 place = a_instanceMatrix[1];
    vec2 tile = max(_MotionTileQuadSize.xy, vec2(1e-4));
    vec2 g = mix(rect.xy, rect.zw, a_uv);
    vec2 local = (g - place.xy) * place.zw;
    float c = cos(-_MotionTileRotation), s = sin(-_MotionTileRotation);
    local = mat2(c, s, -s, c) * local / max(_MotionTileScale, 1e-6);
    v_uv = local / tile + 0.5;
    v_color = a_color;
    v_normal = vec3(0.0);
    v_worldPos = vec3(0.0);
    vec4 w = _TransformMatrix * vec4(g + (_MotionTileCenter.xy - 0.5) * tile, 0.0, 1.0);
#ifdef MOTIONTILE_PERSPECTIVE
    // Seen from the camera: the canvas point is where the ray to w crosses z = 0; w > 0 keeps
    // what lies in front of the camera.
    vec3 cam = _CameraPos.xyz;
    gl_Position = vec4((w.xy * cam.z - cam.xy * w.z) * 2.0 / _CanvasSize.xy, 0.0, cam.z * w.w - w.z);
#else
    gl_Position = vec4(w.xy * 2.0 / _CanvasSize.xy, 0.0, w.w);
#endif
}
#endif
#ifdef ORVIK_VERTEX
void mtVertex() {
#ifdef ORVIK_INSTANCING
    mtCellVertex();
#else
    v_uv = a_uv;
    v_color = a_color;
    v_normal = vec3(0.0);
    v_worldPos = mtPlaneHomogeneous(_TransformMatrixInverse, (a_uv - 0.5) * _CanvasSize.xy);
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
#endif
}
#endif
vec4 mtDraw() {
#ifdef ORVIK_INSTANCING
    return mtSampleTile(v_uv);
#endif
#ifdef MOTIONTILE_SKEW
    // A shear is not affine across its axis: traced per pixel.
    return mtTileSeen(_TransformMatrixInverse, mtCanvasPx(v_uv));
#else
    vec3 h = v_worldPos;
    if (_ExtremeAngle == 0 || h.z == 0.0) return vec4(0.0);
#ifdef MOTIONTILE_PERSPECTIVE
    // The hit lies in front of the camera: t = -o.z / d.z > 0.
    vec4 o4 = _TransformMatrixInverse * vec4(_CameraPos.xyz, 1.0);
    if (-(o4.z / o4.w) / h.z <= 0.0) return vec4(0.0);
#endif
    return mtTileAt(h.xy / h.z);
#endif
}
#pass 0 blend=off
#vertex
void main() { mtVertex(); }
#fragment
void main() { fragColor = mtDraw(); }
#pass 1 blend=off
#vertex
void main() { mtVertex(); }
#fragment
void main() {
    mtHostPicture = true;
    fragColor = mtDraw();
}
#pass 2 blend=off
#vertex
void main() { mtVertex(); }
#fragment
void main() { fragColor = mtDraw(); }
