// ETEffect_1_57_0_contourStrips. TODO: the effect's passes; the family's GLSL comes from #include "<name>.glsl" (see
// docs/adding-an-effect.md), GLSL shared by several categories from #include "lib/...".
#property _InputTex texture black
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
