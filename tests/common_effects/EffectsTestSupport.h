#pragma once
// Shared helpers of the effects' common-helper tests: a recording COMDebug sink installed for
// each test, and the scratch folder of the test-support library.
#include <gtest/gtest.h>

#include "support/RecordingDebugSink.h"
#include "support/ScratchFolder.h"

namespace effects_test {

using orvik::testing_support::ScratchFolder;

// Installs a recording sink for the test's lifetime.
class DebugSinkTest : public ::testing::Test {
protected:
    orvik::testing_support::ScopedDebugSink sink;
};

}  // namespace effects_test
