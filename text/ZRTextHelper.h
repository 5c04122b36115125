#pragma once
// ZRTextHelper: the host's text-size query.
//
// The editor asks for the size of a text before it creates or resizes a text layer. The request
// is a text layer's data, {"parameters":[{"name":…,"value":…},…]} (only "name" and "value" of each
// entry are read). The query makes a throw-away text through the text factory, writes the
// request's values into its input parameters, lays it out, measures it with the transform scale
// applied and answers "(w.ww, h.hh)": two decimals, "." as the decimal mark whatever the locale
// (non-finite sizes as "NaN", "Infinity", "-Infinity").
//
// Any failure (malformed JSON, a vector value that is not a JSON object, a number that does not
// parse, a failure inside the text engine) answers "" after one error line
// "GetTextSize 计算发生错误" followed by the failure's text (type, message and stack). The query
// releases what it took on every path, success or failure: its text (ZR_TextFactory::Delete) and
// its reference to the emoji font, so no query leaves anything in the text or font caches.
//
// Main thread only, one query at a time.
#include <functional>
#include <memory>
#include <string>

namespace ZR_Text {

class ZR_TextRenderer;

class ZRTextHelper {
public:
    ZRTextHelper() = delete;

    // The shape of GetZRTextSize: one request text in, one reply text out.
    using GetTextSizeFunc = std::function<std::string(const std::string&)>;

    // The renderer of the last query that got as far as making one (already deleted from the text
    // factory when the query ended); overwritten by the next query, read by nothing else.
    static inline std::shared_ptr<ZR_TextRenderer> ZRTextRenderer;

    // The measured size of a text layer's data, or "" on failure. Never throws.
    static std::string GetZRTextSize(const std::string& request) noexcept;

    // Engine start: makes a GetTextSizeFunc over GetZRTextSize and keeps no reference to it.
    static void Initialize();

    // Where the callback would be handed to native code; does nothing, and nothing calls it.
    static void ZRTextNativeHelperFunc(const GetTextSizeFunc& callback);

    // The reply text of a measured size: "({0}, {1})", each with two decimals.
    static std::string FormatSize(float width, float height);
};

}  // namespace ZR_Text
