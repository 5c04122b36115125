// The text-size query answered by the real engine through the command-line host's message script
// (examples/messages/text-size.jsonl). The script names its font and emoji folder relative to the
// working directory, as the host sends message texts unchanged: the test runs it from a folder
// holding fonts/DejaVuSans.ttf (copied from the fonts package) and an empty emoji folder, and
// checks the replies against the glyph quads worked out by hand from FreeType's metrics.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/orvik/Commands.h"
#include "apps/orvik/EngineDriver.h"
#include "support/ScratchFolder.h"
#include "text_query/TextBoxByHand.h"

namespace text_size_script_test {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::vector<json> Events(const std::string& output) {
    std::vector<json> events;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) events.push_back(json::parse(line));
    return events;
}

json CompletionOf(const std::vector<json>& events, const std::string& token) {
    for (const json& e : events)
        if (e["event"] == "onMethodCompleted" && e["completed"] == token) return e;
    return json();
}

// Runs with the working directory changed, restoring it afterwards.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingDirectory() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

}  // namespace

TEST(TextSizeScript, TheRealEngineMeasuresTheScriptsTextAndAnswersEmptyForItsFailures) {
    const std::string font = text_query_support::DejaVuFont("DejaVuSans.ttf");
    ASSERT_FALSE(font.empty()) << "DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)";
    orvik::testing_support::ScratchFolder folder("text_size_script");
    fs::create_directories(folder.path() / "fonts");
    fs::create_directories(folder.path() / "emoji");
    fs::copy_file(font, folder.path() / "fonts" / "DejaVuSans.ttf");

    auto driver = orvik::cli::MakeEngineDriver();
    std::ostringstream out, err;
    const fs::path script = fs::path(ORVIK_SOURCE_DIR) / "examples/messages/text-size.jsonl";
    {
        WorkingDirectory cwd(folder.path());
        ASSERT_EQ(orvik::cli::RunCommandLine({"messages", script.string(), "--timeout", "30"}, *driver, out, err), 0)
            << err.str();
    }
    const std::vector<json> events = Events(out.str());

    // "Hello" at load size 100, shown at 200: (box + padding (10, 4)) x scale (1.5, 1) x 200 / 100,
    // the box spanning the glyph quads with the plain padding 1.25.
    const auto box = text_query_support::OneLineBox(font, 100, "Hello", 1.25);
    const json measured = CompletionOf(events, "size-1");
    ASSERT_TRUE(measured.is_object()) << out.str();
    EXPECT_EQ(measured["hasException"], false);
    EXPECT_EQ(measured["result"], text_query_support::SizeReply((box.width() + 10) * 1.5 * 2, (box.height() + 4) * 2));

    // "TextPosition" 1,2,3 is no JSON object: "" and the query's one error; empty args: "".
    for (const char* token : {"size-2", "size-3"}) {
        const json done = CompletionOf(events, token);
        ASSERT_TRUE(done.is_object()) << token << "\n" << out.str();
        EXPECT_EQ(done["hasException"], false) << token;
        EXPECT_EQ(done["result"], "") << token;
    }
    std::vector<std::string> errors;
    for (const json& e : events)
        if (e["event"] == "onEngineError") errors.push_back(e["text"].get<std::string>());
    ASSERT_EQ(errors.size(), 1u) << out.str();
    EXPECT_EQ(errors[0].rfind("GetTextSize 计算发生错误", 0), 0u) << errors[0];
}

}  // namespace text_size_script_test
