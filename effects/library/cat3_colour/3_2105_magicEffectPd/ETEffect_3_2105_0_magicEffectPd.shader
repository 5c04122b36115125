// ETEffect_3_2105_0_magicEffectPd: the look's own material. The look draws through its children (lookup, then
// cells); this pass is the plain copy of _InputTex, out = in (RGBA, 0..1), which is what the look
// shows at its smallest cell size.
#property _InputTex texture black
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
