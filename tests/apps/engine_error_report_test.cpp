// The shape of the engine-error lines and of the end summary of `orvik render`.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "apps/orvik/EngineErrorReport.h"

namespace engine_error_report_test {

using namespace orvik::cli;

namespace {

// The unit is a string, not a char, because "错" is several bytes in UTF-8; n counts units, so
// repeat("错", 240) is 240 characters but 720 bytes.
std::string repeat(const std::string& unit, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += unit;
    return out;
}

// The line under test is the first that still has text after trimming, so blank lines before it
// are passed over and a text of whitespace alone gives the placeholder. The length limit applies
// to that line only: the last case has 241 characters before its newline, loses 2 from the middle
// to make room for "…", and "next" plays no part.
TEST(EngineErrorLine, ShowsTheFirstNonBlankLineTrimmedAndCutAtACharacter) {
    struct Case {
        std::string text, line;
    };
    const std::vector<Case> cases = {
        {"layer exploded\nat stack frame", "layer exploded"},
        {"\n loadFromFileAsync: /p/a.png 错误!!!\n error bad", "loadFromFileAsync: /p/a.png 错误!!!"},
        {"  \t\r\n\tpadded text \r\nsecond", "padded text"},
        {"", "(empty error text)"},
        {" \n\t\n", "(empty error text)"},
        // 240 characters stay whole; a longer line keeps its first 160 and last 79 characters
        // around "…" (240 in all). Chinese characters take three bytes each and are never split.
        {repeat("a", 240), repeat("a", 240)},
        {repeat("a", 241), repeat("a", 160) + "…" + repeat("a", 79)},
        {repeat("h", 200) + repeat("t", 100), repeat("h", 160) + "…" + repeat("t", 79)},
        {repeat("错", 240), repeat("错", 240)},
        {repeat("错", 239) + "ab" + "\nnext", repeat("错", 160) + "…" + repeat("错", 77) + "ab"},
    };
    for (const Case& c : cases) {
        // Cut to 40 bytes so that a failure in one of the long cases stays readable.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(EngineErrorLine(c.text), c.line);
    }
}

// A guid may hold a space, so it can't simply end at the first one: "guid:photo a layerType:Photo"
// must give "photo a". An empty guid counts as no guid, and brackets without a guid field, as in
// the frame error, name no layer.
TEST(FailedLayerOf, ReadsTheGuidOfTheLayerFactoryAndTheChildEffectLoader) {
    struct Case {
        std::string text;
        std::optional<std::string> guid;
    };
    const std::vector<Case> cases = {
        {"转换 entity [ guid:text-title layerType:Text ] => layer 异常。错误信息:bad \nstack", "text-title"},
        {"转换 entity [ guid:photo a layerType:Photo ] => layer 失败,接口[GetRenderLayerJsonData]返回Json为空!",
         "photo a"},
        {"photo-pkg加载子效果[guid:bad-package type:MdEffect]失败，加载效果错误！", "bad-package"},
        {"渲染 帧 [0.2：64*32] 失败!", std::nullopt},
        {"转换 entity [ guid: layerType:Photo ] => layer 失败", std::nullopt},  // no guid to name
        {"处理消息异常->[LoadEntity:t],错误信息:bad json", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FailedLayerOf(c.text), c.guid);
    }
}

TEST(Counted, SaysOneInTheSingular) {
    // Zero takes the plural; only exactly one is singular.
    EXPECT_EQ(Counted(0, "frame", "frames"), "0 frames");
    EXPECT_EQ(Counted(1, "frame", "frames"), "1 frame");
    EXPECT_EQ(Counted(2, "frame", "frames"), "2 frames");
}

TEST(EngineErrorTally, ShowsEachLineOnceWhereFirstMetAndCountsEveryRepeat) {
    EngineErrorTally tally;
    EXPECT_TRUE(tally.SummaryLines().empty());
    tally.Add("转换 entity [ guid:t layerType:Text ] => layer 异常。错误信息:no font\nstack 1", "LoadEntity");
    tally.Add("second\nx", "LoadEntity");
    // Taking the lines also empties the list of new ones, so the second call below returns nothing
    // until an unseen line is added.
    EXPECT_EQ(tally.TakeNewLines(),
              (std::vector<std::string>{
                  "orvik: engine error: LoadEntity: 转换 entity [ guid:t layerType:Text ] => layer 异常。错误信息:no font",
                  "orvik: engine error: LoadEntity: second"}));
    EXPECT_TRUE(tally.TakeNewLines().empty());
    // The same first line with another stack is the same error.
    tally.Add("转换 entity [ guid:t layerType:Text ] => layer 异常。错误信息:no font\nstack 2", "frame 0 (t=0.000 s)");
    // Compared after trimming and without its context, so this is the "second" already met during
    // LoadEntity and adds only to its count.
    tally.Add("  second  ", "frame 0 (t=0.000 s)");
    tally.Add("third", "frame 1 (t=0.100 s)");
    tally.Add("second", "frame 1 (t=0.100 s)");
    tally.AddFailedLayer("photo-b");
    tally.AddFailedLayer("photo-a");
    tally.AddFailedLayer("photo-b");
    // Of the four errors added since the last take, only "third" is new. Layers added by hand
    // produce no line here.
    EXPECT_EQ(tally.TakeNewLines(), (std::vector<std::string>{"orvik: engine error: frame 1 (t=0.100 s): third"}));
    // 2 for the layer error, 3 for "second" and 1 for "third". Taking the new lines did not reset
    // these counts.
    EXPECT_EQ(tally.Total(), 6u);
    EXPECT_EQ(tally.Distinct(), 3u);
    // Errors stand in the order first met, layers sorted by name. 't' was never passed to
    // AddFailedLayer: it comes from the guid in the error text, while 'photo-b', added twice, is
    // listed once.
    EXPECT_EQ(tally.SummaryLines(),
              (std::vector<std::string>{
                  "orvik: 6 engine errors (3 distinct texts):",
                  "  转换 entity [ guid:t layerType:Text ] => layer 异常。错误信息:no font (×2)",
                  "  second (×3)",
                  "  third (×1)",
                  "orvik: 3 layers did not load: 'photo-a', 'photo-b', 't'",
              }));
}

TEST(EngineErrorTally, OneErrorAndOneLayerAreSaidInTheSingular) {
    EngineErrorTally errorOnly;
    // This text holds no guid, so the summary ends without a line about layers.
    errorOnly.Add("only", "LoadEntity");
    EXPECT_EQ(errorOnly.SummaryLines(),
              (std::vector<std::string>{"orvik: 1 engine error (1 distinct text):", "  only (×1)"}));
    // A layer the host saw fail, with no engine error.
    EngineErrorTally layerOnly;
    // With no error counted, the summary leaves out its error header and holds the layer line
    // alone.
    layerOnly.AddFailedLayer("photo-a");
    EXPECT_EQ(layerOnly.SummaryLines(), (std::vector<std::string>{"orvik: 1 layer did not load: 'photo-a'"}));
}

}  // namespace
}  // namespace engine_error_report_test
