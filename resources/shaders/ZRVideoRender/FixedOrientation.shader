// A decoded video frame drawn upright into the frame source's output: a plain copy of _MainTex.
#property _MainTex texture black
#pass 0 blend=off
void main() { fragColor = texture(_MainTex, v_uv); }
