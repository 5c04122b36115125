// A guide line in one colour: the line strip's fragments take _Color times the vertex colour
// (white unless the mesh has colours), blended over the target by their alpha.
#property _Color color 1 1 1 1
#pass 0 name=Line blend=alpha ztest=always zwrite=off cull=off
void main() { fragColor = _Color * v_color; }
