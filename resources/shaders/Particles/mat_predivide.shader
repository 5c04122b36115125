// The batch image of a render job that holds particle layers only, brought into the job's target.
// The particles were blended over transparent black, which leaves their colour multiplied by their
// coverage (rgb = c x a, alpha = a); the job's image is straight alpha, so the colour is divided
// by the alpha again. A transparent texel stays transparent black.
#property _MainTex texture black
#pass 0 name=Predivide blend=off
#include "lib/alpha.glsl"
void main() { fragColor = orvikUnpremultiply(texture(_MainTex, v_uv)); }
