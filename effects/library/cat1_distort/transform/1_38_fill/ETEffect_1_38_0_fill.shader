// ETEffect_1_38_0_fill: the picture inside the rectangle _Rect (x, y of its top-left corner,
// width, height; fractions of the picture from its top-left corner, y down), _Color (as given)
// everywhere else. A pixel belongs to the rectangle when its centre lies inside it or on its
// border.
#property _InputTex texture black
#property _Rect vector 0 0 1 1
#property _Color color 0 0 0 0
#pass 0 blend=off
void main() {
    vec2 p = vec2(v_uv.x, 1.0 - v_uv.y);
    bool inside = all(greaterThanEqual(p, _Rect.xy)) && all(lessThanEqual(p, _Rect.xy + _Rect.zw));
    fragColor = inside ? texture(_InputTex, v_uv) : _Color;
}
