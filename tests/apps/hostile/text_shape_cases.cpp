// Hostile text layers, fonts, emoji folders, vector shapes and 3D text (see HostileCase.h).
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostileCase.h"
#include "text_query/TextBoxByHand.h"

namespace text_shape_cases {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using namespace orvik::testing_support::hostile;

// The example's title text with `loadSize` as "TextLoadFontSize", its font copied from the system.
void WriteTitle(const fs::path& dir, const std::string& loadSize) {
    const std::string font = text_query_support::DejaVuFont("DejaVuSans.ttf");
    if (font.empty()) throw std::runtime_error("DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)");
    WriteProject(dir, ordered_json::array({ExampleEntity("text-title")}));
    fs::copy_file(font, dir / "assets/DejaVuSans.ttf");
    CopyExampleAsset(dir, "emoji");
    ordered_json layer = ExampleJson("layers/text-title.json");
    Parameter(layer, "TextLoadFontSize")["value"] = loadSize;
    WriteJson(dir / "layers/text-title.json", layer);
}

}  // namespace
}  // namespace text_shape_cases

namespace orvik::testing_support::hostile {

std::vector<HostileCase> TextAndShapeCases() {
    using namespace text_shape_cases;
    return {
        {"text-load-size-16000", "a point size of 16,000 took a minute and 3 GB per glyph",
         [](const std::filesystem::path& dir) { WriteTitle(dir, "16000"); },
         {"\"TextLoadFontSize\" 16000 is more than 1005"}},
    };
}

}  // namespace orvik::testing_support::hostile
