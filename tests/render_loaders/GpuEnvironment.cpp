// The GPU device shared by every test of this binary; the test thread is the main thread of the frame loop.
#include "support/GpuTestEnvironment.h"

ORVIK_GPU_TEST_ENVIRONMENT({.bindMainThread = true});
