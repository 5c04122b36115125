// Alpha overlay onto a colour: _InputTex composited source-over onto the solid bottom colour
// _Color (straight alpha), mirrored top-bottom when _FlipVertical is 1.
// Pass 0 draws over _Color; pass 1 (the size-keeping mode) draws _InputTex alone, flipped.
#property _InputTex texture black
#property _Color color 0 0 0 1
#property _FlipVertical int 0
#common
vec2 etUv() { return _FlipVertical == 1 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv; }
vec4 etOverColor() {
    vec4 c = texture(_InputTex, etUv());
    float ao = c.a + _Color.a * (1.0 - c.a);
    vec3 co = c.a * c.rgb + (1.0 - c.a) * _Color.a * _Color.rgb;
    return ao > 0.0 ? vec4(clamp(co / ao, 0.0, 1.0), ao) : vec4(0.0);
}
#pass 0 name=OverColor blend=off
void main() { fragColor = etOverColor(); }
#pass 1 name=Flip blend=off
void main() { fragColor = texture(_InputTex, etUv()); }
