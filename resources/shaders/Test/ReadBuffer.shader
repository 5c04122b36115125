// Reads a storage buffer written by a compute kernel: pixel x shows values[x] / 255 in red.
#version 310 es
#pass 0
layout(std430, binding = 0) readonly buffer Values { float values[]; };
void main() {
    int i = int(gl_FragCoord.x);
    fragColor = vec4(values[i] / 255.0, 0.0, 0.0, 1.0);
}
