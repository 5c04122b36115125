// The editor's queries answered by the real engine through the command-line host's message
// script (examples/messages/queries.jsonl), checked against values worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/orvik/Commands.h"
#include "apps/orvik/EngineDriver.h"

namespace queries_script_test {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

json CompletionOf(const std::string& output, const std::string& token) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        const json event = json::parse(line);
        if (event["event"] == "onMethodCompleted" && event["completed"] == token) return event;
    }
    return json();
}

}  // namespace

TEST(QueriesScript, TheRealEngineAnswersTheLayerBoundsOfTheScriptsCard) {
    auto driver = orvik::cli::MakeEngineDriver();
    std::ostringstream out, err;
    const fs::path script = fs::path(ORVIK_SOURCE_DIR) / "examples/messages/queries.jsonl";
    ASSERT_EQ(orvik::cli::RunCommandLine({"messages", script.string(), "--timeout", "30"}, *driver, out, err), 0)
        << err.str();

    // The shown pixel of the background board, as 8 upper-case hex digits.
    const json pick = CompletionOf(out.str(), "pick-1");
    ASSERT_TRUE(pick.is_object()) << out.str();
    EXPECT_EQ(pick["result"].get<std::string>().size(), 8u);

    const json done = CompletionOf(out.str(), "queries-1");
    ASSERT_TRUE(done.is_object()) << out.str();
    ASSERT_EQ(done["hasException"], false);
    const json replies = json::parse(done["result"].get<std::string>());
    ASSERT_TRUE(replies.is_array());
    ASSERT_EQ(replies[0]["dataType"], 0);
    const json bounds = json::parse(replies[0]["result"].get<std::string>());
    ASSERT_EQ(bounds.size(), 1u);
    const json& card = bounds[0];
    // The 1920x1080 output is shown 720 logical units wide on a 1080x2340 screen: 1080 x 607.5
    // screen pixels, centred. The 480x270 card sits 240 right of and 135 above the centre, so in
    // screen fractions it spans x 0.5 .. 0.75 and y 0.5 - 270 s .. 0.5 with s = (607.5 / 1080) / 2340.
    const double s = (607.5 / 1080.0) / 2340.0;
    EXPECT_EQ(card["sourceEntity"], "card");
    EXPECT_NEAR(card["leftTop"]["x"].get<double>(), 0.5, 1e-6);
    EXPECT_NEAR(card["rightTop"]["x"].get<double>(), 0.75, 1e-6);
    EXPECT_NEAR(card["leftTop"]["y"].get<double>(), 0.5 - 270.0 * s, 1e-6);
    EXPECT_NEAR(card["leftBottom"]["y"].get<double>(), 0.5, 1e-6);
    EXPECT_NEAR(card["pivot"]["x"].get<double>(), 0.625, 1e-6);
    EXPECT_NEAR(card["pivot"]["y"].get<double>(), 0.5 - 135.0 * s, 1e-6);
    EXPECT_EQ(card["isValid"], true);
}

}  // namespace queries_script_test
