#pragma once
// Helpers of the category-4 family tests (built into test_effects_cat4_blur): the shared family
// test helpers (fixtures, effects by key, rendering, schema checks, draw recording) under cat4test.
#include "support/EffectFamilyTestSupport.h"

namespace cat4test {
using namespace efftest;
}  // namespace cat4test
