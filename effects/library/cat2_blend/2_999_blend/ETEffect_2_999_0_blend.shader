// The blend-mode dispatcher draws through the member of its mode; its own shader is a
// pass-through of "_InputTexTop" that nothing draws.
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTexTop, v_uv);
}
