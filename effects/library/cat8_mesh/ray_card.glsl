// What the card shaders of the mesh effects share (3D ray, ray card, grid laser): how squarely a
// card faces the camera, from the interpolated world-space normal of its quad. 1 facing the
// camera (no rotation, or a half turn), 0 edge-on; a degenerate normal counts as facing.
float rayCardFacing(vec3 worldNormal) {
    float len = length(worldNormal);
    return len > 0.0 ? clamp(abs(worldNormal.z) / len, 0.0, 1.0) : 1.0;
}
