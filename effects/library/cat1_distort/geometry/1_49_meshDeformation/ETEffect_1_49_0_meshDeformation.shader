// The mesh deformation. Pass 0 is drawn through the deformed grid mesh (pixel-space vertices,
// the canvas's orthographic projection) and reads _InputTex at the mesh's texture coordinates,
// so the picture follows the mesh; outside the mesh the target stays cleared. Pass 1 is a full
// blit over the result of pass 0 (_InputTex) that draws the editor's handles: the first
// _Amount grid points of _ColorGrid as small cyan dots, then the nine control points of
// _MidPoint as red dots with a white rim on top (all in output texture coordinates, y up). The
// dot radius follows the preview's shorter side (_PreviewSize.xy), at least 3 output pixels.
#property _InputTex texture black
#property _ScaleX int 10
#property _ScaleY int 10
#property _X0 vector 0 0 0 0
#property _X1 vector 0.5 0 0 0
#property _X2 vector 1 0 0 0
#property _X3 vector 0 0.5 0 0
#property _X4 vector 0.5 0.5 0 0
#property _X5 vector 1 0.5 0 0
#property _X6 vector 0 1 0 0
#property _X7 vector 0.5 1 0 0
#property _X8 vector 1 1 0 0
#property _ShowPoint int 1
#property _PreviewSize vector 0 0 0 0
#property _MidPoint float[18]
#property _ColorGrid float[800]
#property _Amount int 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 name=Mesh blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 1 name=Dots blend=off
// Coverage of a disc of radius r about centre c (pixels) at pixel p, with a one-pixel soft edge.
float dotCoverage(vec2 p, vec2 c, float r) {
    return clamp(r + 0.5 - distance(p, c), 0.0, 1.0);
}
void main() {
    vec4 colour = texture(_InputTex, v_uv);
    vec2 size = _ScreenParams.xy;
    vec2 p = v_uv * size;
    float shorter = min(_PreviewSize.x, _PreviewSize.y);
    if (shorter <= 0.0) shorter = min(size.x, size.y);
    float rControl = max(3.0, shorter * 0.008);
    float rGrid = max(1.5, rControl * 0.5);

    int count = clamp(_Amount, 0, 400);
    float grid = 0.0;
    for (int i = 0; i < 400; ++i) {
        if (i >= count) break;
        grid = max(grid, dotCoverage(p, vec2(_ColorGrid[2 * i], _ColorGrid[2 * i + 1]) * size, rGrid));
    }
    colour = mix(colour, vec4(0.2, 0.8, 1.0, 1.0), grid);

    float rim = 0.0, fill = 0.0;
    for (int i = 0; i < 9; ++i) {
        vec2 c = vec2(_MidPoint[2 * i], _MidPoint[2 * i + 1]) * size;
        rim = max(rim, dotCoverage(p, c, rControl + 1.0));
        fill = max(fill, dotCoverage(p, c, rControl));
    }
    colour = mix(colour, vec4(1.0, 1.0, 1.0, 1.0), rim);
    colour = mix(colour, vec4(1.0, 0.25, 0.1, 1.0), fill);
    fragColor = colour;
}
