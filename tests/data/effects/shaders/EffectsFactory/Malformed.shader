// Test shader of the effect factory tests with a bad directive: must not parse.
#property _Opacity nosuchtype 1.0
#pass 0 blend=off
void main() { fragColor = vec4(_Opacity); }
