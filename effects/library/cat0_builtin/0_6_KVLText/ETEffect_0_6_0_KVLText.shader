// Holder of font-text parameters: the text values stay in the effect, so its single pass has
// nothing to draw and clears the output to transparent.
#pass 0 blend=off
void main() { fragColor = vec4(0.0); }
