// The GPU device shared by every test of this binary, and a host that reports the context's GL
// extensions the way a device host answers "getGLExtensionString".
#include "support/GpuTestEnvironment.h"

ORVIK_GPU_TEST_ENVIRONMENT({.hostReportsContextExtensions = true});
