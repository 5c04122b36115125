#pragma once
// JSON reading helpers shared by the message entry, the dispatcher and its records.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "project/entity/OrvikEntity.h"

namespace ZRHostJson {

// Deeper nesting than this is refused, so that no later recursive walk of a parsed value can
// exhaust the stack. It is the entity model's own cap: a message may carry a project tree as deep
// as the model accepts, and nothing deeper.
inline constexpr int kMaxDepth = OrvikEntity::kMaxJsonDepth;

// Parses a JSON text. Throws std::invalid_argument naming `what` for text that is not JSON
// (the reader's message follows), that nests deeper than kMaxDepth, or that is not UTF-8.
nlohmann::json Parse(std::string_view text, std::string_view what);

// The text form of a value as the host's records carry it: a string as it stands, a number as
// its decimal text with a point, a boolean as "True" or "False", anything else as its JSON text.
std::string TextForm(const nlohmann::json& value);

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD, so that it can travel to the
// host as UTF-8 text.
std::string SanitizeUtf8(std::string_view text);

}  // namespace ZRHostJson
