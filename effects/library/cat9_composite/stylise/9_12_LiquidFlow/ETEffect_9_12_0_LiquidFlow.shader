// The liquid-flow looks draw through their children (displacement, colour light, glow, blend);
// this copy of the input is the family's only program and neither look draws it.
#property _InputTex texture black
#pass 0 name=Copy blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
