#pragma once
// The check of a pass chosen by a parameter value.
//
// Some effects draw the pass their "_Mode" (or another integer parameter) names, or a pass
// computed from it. ETEffect::DoBlit takes a negative pass index for "every pass", so an
// unchecked value below the range would draw every pass of the shader, and one above it would
// ask for a pass that does not exist. Such effects check the value first, before they draw or
// take a temporary, so a refused value leaves the output as it was.
#include <cstdint>
#include <string_view>

namespace ET {

class ETEffect;

// value when first <= value <= last; otherwise throws std::out_of_range with
// "效果 key=<key> DoBlit: <param> <value> is outside <first>..<last>".
std::int32_t ETCheckedPassChoice(const ETEffect& effect, std::string_view param, std::int32_t value,
                                 std::int32_t first, std::int32_t last);

// The check above against the passes of the effect's own shader: value in 0..passCount-1.
std::int32_t ETCheckedOwnPass(ETEffect& effect, std::string_view param, std::int32_t value);

}  // namespace ET
