// Samples one slice of a texture array.
#property _Layer float 0
#common
uniform highp sampler2DArray _Slices;
#pass 0
void main() { fragColor = texture(_Slices, vec3(v_uv, _Layer)); }
