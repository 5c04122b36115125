// The base image of a sprite emitter, drawn on the shared unit quad under its particles with
// normal (source-over) blending, as the particles themselves are:
// result = image x a + target x (1 - a), alpha = a + target alpha x (1 - a).
#property _MainTex texture white
#pass 0 name=Sprite blend=SrcAlpha,OneMinusSrcAlpha,One,OneMinusSrcAlpha ztest=always zwrite=off cull=off
void main() { fragColor = texture(_MainTex, v_uv); }
