// Whether the kernel texture _InputTex1 holds component _Position: a rank above the kernel's size
// adds nothing rather than reading outside the texture. It reads the properties _InputTex1 and
// _Position that the including shader declares (the separable bokeh blurs 4_4_6 and 4_4_10).
bool bokehHasComponent() {
    ivec2 size = textureSize(_InputTex1, 0);
    return _Position < min(size.x, size.y);
}
