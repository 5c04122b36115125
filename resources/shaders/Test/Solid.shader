// A flat colour; pass 1 blends it with alpha over the target.
#property _Color color 1 1 1 1
#pass 0 blend=off
void main() { fragColor = _Color; }
#pass 1 blend=alpha
void main() { fragColor = _Color; }
