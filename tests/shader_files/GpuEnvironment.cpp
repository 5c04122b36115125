// The GPU device shared by every test of this binary.
#include "support/GpuTestEnvironment.h"

ORVIK_GPU_TEST_ENVIRONMENT({});
