// The main of every test binary. It is compiled once per GPU option of tests/CMakeLists.txt,
// with exactly one of ORVIK_TEST_GPU_NONE, ORVIK_TEST_GPU_DEVICE, ORVIK_TEST_GPU_MAIN_THREAD and
// ORVIK_TEST_GPU_HOST_EXTENSIONS defined, and installs that binary's GPU environment (or none).
#include <gtest/gtest.h>

#include "support/GpuTestEnvironment.h"

#if defined(ORVIK_TEST_GPU_NONE) + defined(ORVIK_TEST_GPU_DEVICE) + defined(ORVIK_TEST_GPU_MAIN_THREAD) + \
        defined(ORVIK_TEST_GPU_HOST_EXTENSIONS) != 1
#error "TestMain.cpp needs exactly one ORVIK_TEST_GPU_* definition"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#if defined(ORVIK_TEST_GPU_DEVICE)
    orvik::testing_support::InstallGpuTestEnvironment({});
#elif defined(ORVIK_TEST_GPU_MAIN_THREAD)
    orvik::testing_support::InstallGpuTestEnvironment({.bindMainThread = true});
#elif defined(ORVIK_TEST_GPU_HOST_EXTENSIONS)
    orvik::testing_support::InstallGpuTestEnvironment({.hostReportsContextExtensions = true});
#endif
    orvik::testing_support::InstallFreshDevicePerTest();
    return RUN_ALL_TESTS();
}
