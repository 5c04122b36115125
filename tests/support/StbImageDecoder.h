#pragma once
// stb_image's decoder for the tests that read back the image files they wrote: compiled into the
// including translation unit with internal linkage (STB_IMAGE_STATIC), so it never meets the
// engine's own copy. Being one header, it is compiled once per translation unit, however many
// test files of a unity batch include it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#undef STB_IMAGE_IMPLEMENTATION
#undef STB_IMAGE_STATIC
