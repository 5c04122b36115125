// The flying bricks (8_3_0, 8_5_0): where a brick's fragment reads the picture. The brick of row
// i and column j (_Position.xy, rows from the bottom, columns from the left) covers the cell
// [j, j + 1] / _Col x [i, i + 1] / _Row of the picture; its quad's texture coordinates (0..1 over
// the quad) run across that cell, so the assembled bricks show the whole picture.
vec2 flyingBrickPictureUV(vec2 quadUV) {
    vec2 cells = vec2(float(max(_Col, 1)), float(max(_Row, 1)));
    vec2 cell = vec2(_Position.y, _Position.x);
    return (cell + clamp(quadUV, 0.0, 1.0)) / cells;
}
