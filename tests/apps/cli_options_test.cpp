#include <gtest/gtest.h>

#include "apps/orvik/CliOptions.h"

namespace cli_options_test {

using namespace orvik::cli;

namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == ' ') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

TEST(CliOptions, HelpOnEveryLevel) {
    const std::vector<std::pair<std::string, HelpTopic>> cases = {
        {"--help", HelpTopic::General},          {"-h", HelpTopic::General},
        {"messages --help", HelpTopic::Messages}, {"messages f.jsonl --help", HelpTopic::Messages},
        {"render --help", HelpTopic::Render},     {"render dir --out o --help", HelpTopic::Render},
    };
    for (const auto& [line, topic] : cases) {
        SCOPED_TRACE(line);
        const Command c = ParseCommandLine(split(line));
        ASSERT_TRUE(std::holds_alternative<HelpRequest>(c));
        EXPECT_EQ(std::get<HelpRequest>(c).topic, topic);
    }
    EXPECT_NE(HelpText(HelpTopic::Render).find("--size WxH"), std::string::npos);
    EXPECT_NE(HelpText(HelpTopic::Render).find("--png-level N"), std::string::npos);
    EXPECT_NE(HelpText(HelpTopic::Render).find("default 1."), std::string::npos);
    EXPECT_NE(HelpText(HelpTopic::Messages).find("--timeout"), std::string::npos);
}

TEST(CliOptions, MessagesCommandLines) {
    const Command c = ParseCommandLine(split("messages s.jsonl --project p --frames f --timeout 2.5"));
    const auto& m = std::get<MessagesOptions>(c);
    EXPECT_EQ(m.file, "s.jsonl");
    EXPECT_EQ(m.project, std::filesystem::path("p"));
    EXPECT_EQ(m.frames, std::filesystem::path("f"));
    EXPECT_DOUBLE_EQ(m.timeoutSeconds, 2.5);

    const auto d = std::get<MessagesOptions>(ParseCommandLine(split("messages s.jsonl")));
    EXPECT_DOUBLE_EQ(d.timeoutSeconds, 60.0);
    EXPECT_FALSE(d.project);
    EXPECT_FALSE(d.frames);
}

TEST(CliOptions, RenderCommandLines) {
    const auto r = std::get<RenderOptions>(
        ParseCommandLine(split("render proj --out o --size 640x360 --fps 24 --from 0.5 --to 1.5")));
    EXPECT_EQ(r.project, "proj");
    EXPECT_EQ(r.out, "o");
    EXPECT_EQ(r.size, (FrameSize{640, 360}));
    EXPECT_EQ(r.fps, 24.0);
    EXPECT_EQ(r.from, 0.5);
    EXPECT_EQ(r.to, 1.5);
    for (int level : {0, 6, 9})
        EXPECT_EQ(std::get<RenderOptions>(
                      ParseCommandLine(split("render p --out o --png-level " + std::to_string(level))))
                      .pngLevel,
                  level);

    const auto d = std::get<RenderOptions>(ParseCommandLine(split("render --out o proj")));
    EXPECT_EQ(d.project, "proj");
    EXPECT_FALSE(d.size);
    EXPECT_FALSE(d.fps);
    EXPECT_FALSE(d.from);
    EXPECT_FALSE(d.to);
    EXPECT_EQ(d.pngLevel, 1);  // the documented default
    // --from equal to --to is one frame, not an error.
    EXPECT_NO_THROW(ParseCommandLine(split("render p --out o --from 1 --to 1")));
}

TEST(CliOptions, BadCommandLinesGiveOneLineErrors) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "missing command"},
        {"paint", "unknown command 'paint'"},
        {"--verbose", "unknown option '--verbose'"},
        {"messages", "needs a FILE"},
        {"messages a b", "unexpected argument 'b'"},
        {"messages a --bogus", "unknown option '--bogus' for 'orvik messages'"},
        {"messages a --project", "option --project needs a value"},
        {"messages a --frames --timeout 3", "option --frames needs a value"},
        {"messages a --timeout soon", "--timeout needs a number, got 'soon'"},
        {"messages a --timeout 0", "--timeout must be a positive"},
        {"render", "needs a PROJECT_DIR"},
        {"render p", "needs --out DIR"},
        {"render p --out", "option --out needs a value"},
        {"render p --out o --size 640", "--size needs WxH"},
        {"render p --out o --size 640x", "--size needs WxH with sides from 1 to 16384, got '640x'"},
        {"render p --out o --size 0x10", "got '0x10'"},
        {"render p --out o --size 20000x10", "got '20000x10'"},
        {"render p --out o --size 10x10x10", "got '10x10x10'"},
        {"render p --out o --fps -5", "--fps must be a positive number, got -5"},
        {"render p --out o --fps 0", "--fps must be a positive number, got 0"},
        {"render p --out o --fps -0.25", "--fps must be a positive number, got -0.25"},
        {"render p --out o --fps fast", "--fps needs a number, got 'fast'"},
        {"render p --out o --from 2 --to 1", "--from must not be after --to"},
        {"render p --out o --from -1", "--from must not be negative"},
        {"render p --out o --to 1e999", "--to needs a number"},
        {"render p q --out o", "unexpected argument 'q'"},
        {"render p --out o --quality 3", "unknown option '--quality' for 'orvik render'"},
        {"render p --out o --png-level", "option --png-level needs a value"},
        {"render p --out o --png-level --fps 3", "option --png-level needs a value"},
        {"render p --out o --png-level 10", "--png-level needs a whole number from 0 to 9, got '10'"},
        {"render p --out o --png-level -1", "--png-level needs a whole number from 0 to 9, got '-1'"},
        {"render p --out o --png-level 1.5", "--png-level needs a whole number from 0 to 9, got '1.5'"},
        {"render p --out o --png-level fast", "--png-level needs a whole number from 0 to 9, got 'fast'"},
        {"messages a --png-level 1", "unknown option '--png-level' for 'orvik messages'"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        try {
            ParseCommandLine(split(line));
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(message), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos);
        }
    }
}

TEST(CliOptions, NumbersInMessagesReadAsPeopleWriteThem) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {2.25, "2.25"},
        {2.0, "2"},
        {-3.0, "-3"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {29.97, "29.97"},
        {1e9, "1000000000"},
        {123456.789, "123456.789"},
        {0.000001, "0.000001"},
        {1e16, "1e+16"},
        {1e300, "1e+300"},
        {2.5e-7, "2.5e-07"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text) << text;
}

}  // namespace
}  // namespace cli_options_test
