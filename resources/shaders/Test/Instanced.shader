// A flat colour; instanced draws tint by instance to prove per-instance matrices arrive.
#property _Color color 1 1 1 1
#pass 0
void main() {
#ifdef ORVIK_INSTANCING
    fragColor = _Color;
#else
    fragColor = vec4(0.0, 0.0, 1.0, 1.0);
#endif
}
