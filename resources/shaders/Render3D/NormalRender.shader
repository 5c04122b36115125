// The perspective pass of a 3D layer: the layer image drawn on its quad through the camera's view
// and projection into a cleared frame-sized target. Straight alpha, copied as it is.
#property _MainTex texture black
#pass 0 name=Normal blend=off ztest=always zwrite=off cull=off
void main() { fragColor = texture(_MainTex, v_uv); }
