// File, folder, URL, time, JSON and settings helpers of the effects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "common/debug/RuntimeLog.h"
#include "common/effects/COMDateTimeHelper.h"
#include "common/effects/COMFile.h"
#include "common/effects/COMJsonHelper.h"
#include "common/effects/COMSettingHelper.h"
#include "common/effects/COMURL.h"
#include "platform/resources/Resources.h"

namespace file_helpers_test {

namespace fs = std::filesystem;

namespace {

using effects_test::DebugSinkTest;
using effects_test::ScratchFolder;

// Reads the raw bytes, so that a byte order mark, which LoadText drops, stays visible to the
// tests.
std::vector<std::uint8_t> Bytes(const std::string& path) { return orvik::Resources::ReadFileBytes(path); }

// Records the runtime's own log lines for the test's lifetime.
class RuntimeLogRecorder {
public:
    RuntimeLogRecorder() {
        // SetSink hands back the sink it replaces, which is kept for the destructor. The new sink
        // captures this, so it must not stay installed after the recorder is gone.
        previous_ = RuntimeLog::SetSink([this](RuntimeLog::Level level, const std::string& text) {
            // Only errors are kept; tests that count entries are not disturbed by lines of other
            // levels.
            if (level == RuntimeLog::Level::Error) errors.push_back(text);
        });
    }
    // Puts the earlier sink back, so recorders must end in the reverse order of their creation, as
    // scoped locals do.
    ~RuntimeLogRecorder() { RuntimeLog::SetSink(std::move(previous_)); }
    std::vector<std::string> errors;

private:
    RuntimeLog::Sink previous_;
};

// ---- COMFile ------------------------------------------------------------------------------------

TEST_F(DebugSinkTest, SaveTextWritesAByteOrderMarkAndLoadTextDropsIt) {
    ScratchFolder dir("comfile");
    // Neither folder on this path exists yet, so SaveText has to create both.
    const std::string path = dir / "sub/deeper/a.txt";
    COMFile::SaveText(path, "héllo 拆分");
    const std::vector<std::uint8_t> bytes = Bytes(path);
    // The size is asserted first, because the next lines index the first three bytes.
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xEF);
    EXPECT_EQ(bytes[1], 0xBB);
    EXPECT_EQ(bytes[2], 0xBF);
    EXPECT_EQ(COMFile::LoadText(path), std::optional<std::string>("héllo 拆分"));
    ASSERT_FALSE(sink->entries.empty());
    EXPECT_EQ(sink->entries.back().text, "Save text to file " + path);
    EXPECT_EQ(sink->entries.back().type, COMDebug::LogType::Log);
}

TEST_F(DebugSinkTest, SaveTextWithoutFolderWritesNothingAndReports) {
    ScratchFolder dir("comfile");
    const fs::path before = fs::current_path();
    // The bare name is relative to the working directory, so the test moves into the scratch
    // folder: a file written by mistake would land there.
    fs::current_path(dir.path());
    COMFile::SaveText("bare.txt", "x");
    const bool written = fs::exists(dir.path() / "bare.txt");
    // The working directory belongs to the whole process, so it is restored before any check can
    // end the test.
    fs::current_path(before);
    EXPECT_FALSE(written);
    ASSERT_EQ(sink->Errors().size(), 1u);
    EXPECT_EQ(sink->Errors()[0], "dir=null 不正常 path:bare.txt");
}

TEST(ComFile, SaveTextReplacesAnEarlierFile) {
    ScratchFolder dir("comfile");
    const std::string path = dir / "t.txt";
    // The first text is longer than the second, so a write that did not truncate the file would
    // leave a visible tail.
    COMFile::SaveText(path, "a much longer first text");
    COMFile::SaveText(path, "short");
    EXPECT_EQ(COMFile::LoadText(path), std::optional<std::string>("short"));
}

TEST(ComFile, MissingFilesGiveNothing) {
    ScratchFolder dir("comfile");
    // A missing file gives nullopt and not an empty text, which is a valid content of its own.
    EXPECT_EQ(COMFile::LoadText(dir / "none.txt"), std::nullopt);
    EXPECT_EQ(COMFile::LoadData(dir / "none.bin"), std::nullopt);
    EXPECT_EQ(COMFile::LoadText(dir.path().string()), std::nullopt) << "a folder is not a file";
}

TEST_F(DebugSinkTest, SaveDataCreatesTheFolderAndLogs) {
    ScratchFolder dir("comfile");
    const std::string path = dir / "x/y/data.bin";
    const std::vector<std::uint8_t> data = {0, 1, 2, 255};
    // The bytes include 0 and 255, so the round trip fails if the data is handled as text.
    COMFile::SaveData(path, data);
    EXPECT_EQ(COMFile::LoadData(path), std::optional<std::vector<std::uint8_t>>(data));
    ASSERT_FALSE(sink->entries.empty());
    EXPECT_EQ(sink->entries.back().text, "SaveData : " + path);
    // For a path without a folder SaveData throws, whereas SaveText reports an error to the sink
    // and returns.
    EXPECT_THROW(COMFile::SaveData("nofolder.bin", data), std::invalid_argument);
}

TEST(ComFile, LoadTextWithoutByteOrderMarkAndWithInvalidBytes) {
    ScratchFolder dir("comfile");
    const std::string path = dir / "raw.txt";
    // 0xFF cannot occur in UTF-8. Loading does not fail on it but puts the replacement character
    // U+FFFD in its place, whose bytes are EF BF BD.
    orvik::Resources::WriteFileBytes(path, std::vector<std::uint8_t>{'o', 'k', 0xFF});
    EXPECT_EQ(COMFile::LoadText(path), std::optional<std::string>("ok\xEF\xBF\xBD"));
    // A file holding only the byte order mark exists and reads as empty text, not as nullopt.
    orvik::Resources::WriteFileBytes(path, std::vector<std::uint8_t>{0xEF, 0xBB, 0xBF});
    EXPECT_EQ(COMFile::LoadText(path), std::optional<std::string>(""));
}

// ---- COMDirectory -------------------------------------------------------------------------------

TEST(ComDirectory, CreateWithCleanEmptiesWithoutCleanKeeps) {
    ScratchFolder dir("comdir");
    const std::string folder = dir / "box";
    COMDirectory::CreateDirectory(folder, false);
    ASSERT_TRUE(fs::is_directory(folder));
    std::ofstream(folder + "/keep.txt") << "k";
    fs::create_directories(folder + "/inner");
    // Creating a folder that already exists, without the clean flag, is no error and leaves its
    // content alone.
    COMDirectory::CreateDirectory(folder, false);
    EXPECT_TRUE(fs::exists(folder + "/keep.txt"));
    // With the clean flag both the file and the inner folder go, but the folder itself is there
    // afterwards.
    COMDirectory::CreateDirectory(folder, true);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(ComDirectory, DeleteHonoursRecursive) {
    ScratchFolder dir("comdir");
    const std::string folder = dir / "full";
    fs::create_directories(folder);
    std::ofstream(folder + "/f.txt") << "f";
    // Without the recursive flag a folder that is not empty throws, and its file must still be
    // there.
    EXPECT_THROW(COMDirectory::DeleteDirectory(folder, false), fs::filesystem_error);
    EXPECT_TRUE(fs::exists(folder + "/f.txt"));
    COMDirectory::DeleteDirectory(folder, true);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_NO_THROW(COMDirectory::DeleteDirectory(folder, true)) << "a missing folder is left alone";
}

TEST(ComDirectory, GetDirectoryNameTable) {
    // Two kinds of "no folder" are kept apart: a bare name has the empty folder "", while the root
    // and the empty path have none at all and give nullopt. A doubled separator counts as one, and
    // a trailing one is cut off, so "rel/" gives "rel".
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"/a/b.txt", "/a"}, {"/a", "/"}, {"b.txt", ""}, {"a/b/c", "a/b"}, {"a//b", "a"},
        {"/", std::nullopt}, {"", std::nullopt}, {"rel/", "rel"}};
    for (const auto& [path, expected] : cases) EXPECT_EQ(COMDirectory::GetDirectoryName(path), expected) << path;
}

// ---- COMURL -------------------------------------------------------------------------------------

// Worked by hand from ^http(s)?://([\w-]+\.)+[\w-]+(/[\w- ./?%&=]*)?$ with \w the ASCII letters,
// digits and "_": a scheme, a host of two or more non-empty labels joined by dots, then nothing
// or a path that starts with "/" and holds only path characters up to the very end.
TEST(ComUrl, MatchUrlTable) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.com/path/to?x=1&y=2", true},
        {"http://a-b.example.org", true},
        {"http://example.com/with space/ok.png", true},
        {"http://a.b", true},                         // the shortest host: two one-letter labels
        {"http://a.b/", true},                        // a path of "/" alone
        {"https://sub_1.ex-ample.co.uk/", true},      // "_", digits and "-" in labels, four labels
        {"https://-.-", true},                        // a label may be "-" alone
        {"https://a.b/%20?q=a.b&c=-_", true},         // every path character
        {"https://a.b//..//", true},                  // "/" and "." repeat freely in the path
        {"https://a.b/ ", true},                      // a space is a path character
        {"ftp://example.com/file", false},
        {"https://localhost/path", false},            // a host without a dot
        {"https://example.com/bad#fragment", false},  // "#" is no path character
        {"https://.com", false},                      // an empty first label
        {"https://a..b", false},                      // an empty middle label
        {"https://a.b.", false},                      // an empty last label
        {"https://a.b?x=1", false},                   // a query needs the "/" before it
        {"https://a.b:80/x", false},                  // no port
        {"https://user@a.b", false},                  // no user part
        {"https://a .b", false},                      // no space in the host
        {" https://a.b", false},                      // nothing before the scheme
        {"https://a.b\n", false},                     // the end of the text is the end: no line break
        {"https://ex\xC3\xA4mple.com", false},         // a non-ASCII letter is no label character
        {"https://a.b/\xC3\xA4", false},               // nor a path character
        {"HTTP://a.b", false},                        // the scheme is lower case
        {"httpss://a.b", false},
        {"https:/a.b", false},
        {"http//a.b", false},
        {"http://", false},
        {"https://", false},
        {"", false}};
    for (const auto& [url, expected] : cases) EXPECT_EQ(COMURL::MatchUrl(url), expected) << url;
}

// The test's cost does not grow with the text in stack depth: a megabyte of host or of path is
// scanned like a short one (an address of that size once overflowed the stack).
TEST(ComUrl, MatchUrlOfAMegabyteText) {
    constexpr std::size_t kMegabyte = 1u << 20;
    const std::string longPath = "https://example.com/" + std::string(kMegabyte, 'a');
    EXPECT_TRUE(COMURL::MatchUrl(longPath));
    // The bad character is the very last one, so the whole megabyte has to be scanned before the
    // answer can be false.
    EXPECT_FALSE(COMURL::MatchUrl(longPath + "#"));
    // Built from one-letter labels of two characters each, about half a million of them. The text
    // ends in a dot, so what is appended next decides whether the last label is empty.
    std::string longHost = "https://";
    while (longHost.size() < kMegabyte) longHost += "a.";
    EXPECT_TRUE(COMURL::MatchUrl(longHost + "com/x?y=z"));
    EXPECT_FALSE(COMURL::MatchUrl(longHost + "/x"));  // ends in an empty label
    EXPECT_FALSE(COMURL::MatchUrl("https://" + std::string(kMegabyte, 'a')));  // no dot
}

// Absent text does not throw: the answer is false and exactly one error line is logged.
TEST(ComUrl, AbsentTextReportsOnTheRuntimeLogAndAnswersFalse) {
    RuntimeLogRecorder log;
    EXPECT_FALSE(COMURL::MatchUrl(std::nullopt));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("null"), std::string::npos);
}

// ---- COMDateTimeHelper --------------------------------------------------------------------------

TEST(ComDateTime, TextAndHundredthsSince1970) {
    // The text is year, month, day, hour, minute and second without separators, each padded with
    // zeros; the year takes four digits, so year 1 reads 0001.
    EXPECT_EQ(COMDateTimeHelper::TuString(COMDateTimeHelper::Make(2023, 12, 27, 9, 5, 3)), "20231227090503");
    EXPECT_EQ(COMDateTimeHelper::TuString(COMDateTimeHelper::Make(1, 1, 1)), "00010101000000");
    EXPECT_EQ(COMDateTimeHelper::TimeSince1970(COMDateTimeHelper::Make(1970, 1, 1)), 0.0);
    // The unit is a hundredth of a second and the last argument is milliseconds: 1 s + 500 ms =
    // 150. One day is 86400 * 100 = 8640000.
    EXPECT_EQ(COMDateTimeHelper::TimeSince1970(COMDateTimeHelper::Make(1970, 1, 1, 0, 0, 1, 500)), 150.0);
    EXPECT_EQ(COMDateTimeHelper::TimeSince1970(COMDateTimeHelper::Make(1970, 1, 2)), 8640000.0);
    // Times before 1970 are valid and come out negative.
    EXPECT_LT(COMDateTimeHelper::TimeSince1970(COMDateTimeHelper::Make(1969, 12, 31)), 0.0);
    // Impossible dates are refused, not rolled over: 2023 is no leap year, and hour 24 is not
    // taken as the next day.
    EXPECT_THROW(COMDateTimeHelper::Make(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(COMDateTimeHelper::Make(2023, 1, 1, 24), std::invalid_argument);
}

// ---- COMJsonHelper and COMSettingHelper ---------------------------------------------------------

struct Preset {
    std::string name;
    std::int64_t count = 0;
    double strength = 0;
    std::vector<double> weights;
};

// A defensive reader: every member is type-checked before it is taken.
void from_json(const nlohmann::json& j, Preset& p) {
    // Without this check a text such as a bare null would reach the member lookups, which need an
    // object.
    if (!j.is_object()) throw std::invalid_argument("a preset is a JSON object");
    const auto& name = j.at("name");
    if (!name.is_string()) throw std::invalid_argument("\"name\" is not a text");
    p.name = name.get<std::string>();
    const auto& count = j.at("count");
    // An integer too large for 64 bits is parsed by the library as a floating-point number, so
    // this check refuses it as well.
    if (!count.is_number_integer()) throw std::invalid_argument("\"count\" is not an integer");
    p.count = count.get<std::int64_t>();
    const auto& strength = j.at("strength");
    if (!strength.is_number()) throw std::invalid_argument("\"strength\" is not a number");
    p.strength = strength.get<double>();
    // The target may already hold weights, and the loop below only appends.
    p.weights.clear();
    for (const auto& w : j.at("weights")) {
        if (!w.is_number()) throw std::invalid_argument("a weight is not a number");
        p.weights.push_back(w.get<double>());
    }
}
// Writes the same four keys that from_json reads; a member added to one has to be added to the
// other. The library finds both functions by argument-dependent lookup, so they must stay in the
// namespace of Preset.
void to_json(nlohmann::json& j, const Preset& p) {
    j = nlohmann::json{{"name", p.name}, {"count", p.count}, {"strength", p.strength}, {"weights", p.weights}};
}

// The JSON facility is a global, installed for each test of this fixture and removed afterwards.
// Tests outside the fixture rely on finding none.
class WithJsonFacility : public ::testing::Test {
protected:
    void SetUp() override { COMJsonHelper::instance = std::make_shared<NlohmannJson>(); }
    void TearDown() override { COMJsonHelper::instance.reset(); }
};

TEST(ComJsonHelper, WithoutFacilityYieldsNothingAndReportsOnTheRuntimeLog) {
    // Guards the precondition: a facility left installed by another test would make the rest
    // meaningless.
    ASSERT_FALSE(COMJsonHelper::instance);
    RuntimeLogRecorder log;
    EXPECT_EQ(COMJsonHelper::ToJson(Preset{"a", 1, 2, {}}), std::nullopt);
    EXPECT_EQ(COMJsonHelper::FromJson<Preset>(std::string("{}")), nullptr);
    // One line for each of the two calls; neither throws, and they yield nullopt and nullptr.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "COMJsonHelper.instance 必须要实现");
}

TEST(ComSettingHelper, MissingNameGivesNullWithoutTouchingTheFacade) {
    ScratchFolder dir("settings");
    RuntimeLogRecorder log;
    COMSettingHelper<Preset> settings(dir.path().string());
    // An unknown name is an ordinary answer here, null without any log line.
    EXPECT_EQ(settings.GetEntity("absent"), nullptr);
    EXPECT_TRUE(log.errors.empty()) << "the JSON facade must not be consulted for a missing file";
}

TEST(ComSettingHelper, SaveWithoutFacilityWritesAFileWithNoJson) {
    ScratchFolder dir("settings");
    RuntimeLogRecorder log;
    COMSettingHelper<Preset> settings(dir.path().string());
    settings.SaveEntity("p", Preset{"x", 1, 0.5, {}});
    const std::string file = dir / "p.sth";
    ASSERT_TRUE(fs::exists(file));
    // With no facility there is no JSON text, so the file is still created but holds the byte
    // order mark alone.
    EXPECT_EQ(Bytes(file), (std::vector<std::uint8_t>{0xEF, 0xBB, 0xBF}));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(WithJsonFacility, SettingsRoundTripAndList) {
    ScratchFolder dir("settings");
    COMSettingHelper<Preset> settings(dir.path().string());
    // These fractions are sums of powers of two, so they can be compared exactly after the round
    // trip.
    settings.SaveEntity("warm", Preset{"Warm", 3, 0.75, {0.25, 0.5}});
    settings.SaveEntity("cold", Preset{"Cold", -2, 1e-3, {}});
    // Lacks the .sth extension, so it must not show up in the setting list.
    std::ofstream(dir / "notes.txt") << "not a setting";
    const auto warm = settings.GetEntity("warm");
    ASSERT_NE(warm, nullptr);
    EXPECT_EQ(warm->name, "Warm");
    EXPECT_EQ(warm->count, 3);
    EXPECT_EQ(warm->strength, 0.75);
    EXPECT_EQ(warm->weights, (std::vector<double>{0.25, 0.5}));
    const std::string text = COMFile::LoadText(dir / "warm.sth").value();
    // Looks for a line break and four spaces before the key, which pins the indentation of saved
    // settings.
    EXPECT_NE(text.find("\n    \"count\": 3"), std::string::npos) << "pretty-printed: " << text;
    std::vector<std::string> names = settings.GetSettingList();
    // The test does not rely on the order in which the folder is listed. The names come back
    // without their extension.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"cold", "warm"}));
}

TEST_F(WithJsonFacility, SavingAgainReplacesTheRecord) {
    ScratchFolder dir("settings");
    COMSettingHelper<Preset> settings(dir.path().string());
    // The first record is the longer one, so remains of it after the second save would make the
    // JSON unreadable.
    settings.SaveEntity("p", Preset{"first", 1, 1, {1, 2, 3, 4, 5, 6}});
    settings.SaveEntity("p", Preset{"second", 2, 2, {}});
    EXPECT_EQ(settings.GetEntity("p")->name, "second");
}

TEST_F(WithJsonFacility, MinifiedAndPrettyTexts) {
    const Preset p{"n", 1, 0.5, {}};
    // The library keeps object keys sorted, so count comes before name although to_json lists name
    // first.
    EXPECT_EQ(COMJsonHelper::ToJson(p, COMJsonHelper::Formatting::MinifyPrint).value(),
              R"({"count":1,"name":"n","strength":0.5,"weights":[]})");
    EXPECT_NE(COMJsonHelper::ToJson(p, COMJsonHelper::Formatting::PrettyPrint).value().find('\n'), std::string::npos);
}

TEST_F(WithJsonFacility, JsonFilePathsRoundTrip) {
    ScratchFolder dir("settings");
    // The folder "a" does not exist yet and has to be made by the save.
    COMJsonHelper::ToJsonSavePath(Preset{"file", 9, 0, {}}, dir / "a/b.json");
    const auto back = COMJsonHelper::FromJsonPath<Preset>(dir / "a/b.json");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->count, 9);
    EXPECT_EQ(COMJsonHelper::FromJsonPath<Preset>(dir / "missing.json"), nullptr);
}

TEST(ComSettingHelper, ListingAMissingFolderThrows) {
    // Construction accepts a folder that does not exist; the error comes only when the settings
    // are listed.
    COMSettingHelper<Preset> settings("/nonexistent/orvik/settings");
    EXPECT_THROW(settings.GetSettingList(), orvik::ResourceError);
}

// Truncated and corrupted settings files: every one either reads as a record or throws
// std::invalid_argument naming the file; none crashes (this runs under AddressSanitizer in CI).
TEST_F(WithJsonFacility, CorruptSettingsFilesFailCleanly) {
    ScratchFolder dir("settings");
    COMSettingHelper<Preset> settings(dir.path().string());
    settings.SaveEntity("good", Preset{"Good", 42, 0.125, {1, 2, 3}});
    const std::vector<std::uint8_t> good = Bytes(dir / "good.sth");

    std::vector<std::vector<std::uint8_t>> variants;
    // Adds each proper prefix of the valid file, from the empty file up to the one lacking just
    // its last byte.
    for (std::size_t n = 0; n < good.size(); ++n) variants.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    // A fixed seed gives the same variants on every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> v = good;
        // Changes one to four bytes per variant: round 0 changes one, round 3 four, round 4 one
        // again. Positions may repeat.
        for (int k = 0; k < 1 + round % 4; ++k) {
            seed = seed * 1664525u + 1013904223u;
            // The low eight bits are left out of the position, since the low bits of such a
            // sequence repeat after few steps; the new byte comes from the top eight. A changed
            // byte can still leave a valid record, so no outcome is fixed for these variants.
            v[(seed >> 8) % v.size()] = static_cast<std::uint8_t>(seed >> 24);
        }
        variants.push_back(std::move(v));
    }
    // Covers numbers beyond their range, a member of the wrong type, NaN, deep nesting that is
    // never closed, invalid UTF-8 and a valid JSON value that is no object.
    const std::vector<std::string> crafted = {
        "\xEF\xBB\xBF{\"name\":\"x\",\"count\":1e400,\"strength\":1,\"weights\":[]}",
        "\xEF\xBB\xBF{\"name\":\"x\",\"count\":99999999999999999999999,\"strength\":1,\"weights\":[]}",
        "\xEF\xBB\xBF{\"name\":7,\"count\":1,\"strength\":1,\"weights\":[]}",
        "\xEF\xBB\xBF{\"name\":\"x\",\"count\":1,\"strength\":NaN,\"weights\":[]}",
        "\xEF\xBB\xBF[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
        "\xEF\xBB\xBF{\"name\":\"\xFF\xFE\",\"count\":1,\"strength\":1,\"weights\":[]}",
        std::string(4096, '{'),
        "null",
    };
    for (const std::string& c : crafted) variants.emplace_back(c.begin(), c.end());

    int records = 0, failures = 0;
    for (const auto& bytes : variants) {
        // One file name is reused for all variants, so each write has to replace the previous
        // content in full.
        orvik::Resources::WriteFileBytes(dir / "fuzz.sth", bytes);
        try {
            // A null result raises neither counter, so the sum below would come out short and
            // reveal it. An exception of another type is not caught here and fails the test.
            if (settings.GetEntity("fuzz")) ++records;
        } catch (const std::invalid_argument& e) {
            ++failures;
            // The message must name the file, so that a user can find the damaged setting.
            EXPECT_NE(std::string(e.what()).find("fuzz.sth"), std::string::npos) << e.what();
        }
    }
    // There are as many prefixes as bytes: for a file of 100 bytes at least 99 failures are
    // needed, counted over all variants.
    EXPECT_GT(failures, static_cast<int>(good.size()) - 2) << "every proper prefix is invalid JSON";
    // The total is the prefixes plus 300 random and 8 crafted variants, and each must end as
    // either a record or a failure.
    EXPECT_EQ(records + failures, static_cast<int>(variants.size()));
}

}  // namespace
}  // namespace file_helpers_test
