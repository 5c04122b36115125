// The turbulent displacements draw through their children (a noise, then a displacement map);
// this copy of the picture is the family's only program and none of its keys draws it.
#property _InputTex texture black
#pass 0 name=Copy blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
