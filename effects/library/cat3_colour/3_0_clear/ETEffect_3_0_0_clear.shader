// ETEffect_3_0_0_clear: every pixel of the output becomes _Color.
#property _Color color 1 1 1 1
#pass 0 blend=off
void main() {
    fragColor = _Color;
}
