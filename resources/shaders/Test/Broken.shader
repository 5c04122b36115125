// Does not compile: line 6 uses an undeclared identifier.
#property _Gain float 1.0
#pass 0
void main() {
    float g = _Gain;
    fragColor = vec4(g * notDeclaredAnywhere, 0.0, 0.0, 1.0);
}
