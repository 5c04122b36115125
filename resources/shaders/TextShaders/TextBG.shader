// The text background program: a flat colour. The plain pass only needs it to load.
#version 320 es
#property _Color color 0 0 0 0
#pass 0 name=Background blend=alpha
void main() { fragColor = _Color; }
