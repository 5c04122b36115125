// The one GPU device of this test binary (effect-package layers draw through real materials).
#include "support/GpuTestEnvironment.h"

ORVIK_GPU_TEST_ENVIRONMENT({});
