#pragma once
// Helpers of the category-3 family tests (built into test_effects_cat3_colour): the shared family
// test helpers (fixtures, effects by key, rendering, schema checks, draw recording) under cat3test.
#include "support/EffectFamilyTestSupport.h"

namespace cat3test {
using namespace efftest;
}  // namespace cat3test
