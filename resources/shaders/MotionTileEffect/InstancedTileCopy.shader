// One textured quad per instance (a_instanceMatrix places it): the plain instanced tile draw the
// motion-tile plane is measured against.
#property _MainTex texture black
#pass 0 blend=off
void main() { fragColor = texture(_MainTex, v_uv); }
