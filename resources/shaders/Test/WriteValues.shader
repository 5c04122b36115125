// Writes position-dependent values beyond 0..1 (for float and half targets):
// (u * _Scale.x, -v * _Scale.y, _Scale.z, _Scale.w).
#property _Scale vector 1 1 0 1
#pass 0
void main() {
    fragColor = vec4(v_uv.x * _Scale.x, -v_uv.y * _Scale.y, _Scale.z, _Scale.w);
}
