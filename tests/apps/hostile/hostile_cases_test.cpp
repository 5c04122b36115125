// Every careless or hostile project of HostileCase.h through `orvik render` over the real engine:
// the job ends with exit code 0 and every frame written whole at the render size (or, for a project
// file the host refuses, with exit code 1 before any frame), and stderr names each refusal the case
// expects; a case in range shows no engine error at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "HostileCase.h"
#include "apps/ShownLines.h"
#include "apps/orvik/Commands.h"
#include "apps/orvik/EngineDriver.h"
#include "apps/orvik/FrameWriter.h"
#include "platform/resources/Image.h"

namespace hostile_cases_test {

namespace fs = std::filesystem;
using orvik::testing_support::hostile::HostileCase;

namespace {

// The place of the case in the table.
std::size_t CaseIndex(const std::string& name) {
    static const std::vector<HostileCase> all = orvik::testing_support::hostile::AllHostileCases();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return i;
    return all.size();
}

// Removes the folder when the test ends, however it ends.
struct RemovedAtEnd {
    fs::path folder;
    ~RemovedAtEnd() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

class HostileCaseTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileCaseTest, EndsWithEveryFrameAndNamesEachRefusal) {
    const HostileCase& c = GetParam();
    SCOPED_TRACE(c.name + ": " + c.what);
    // A short folder of this process (its id and the case's place in the table): the host cuts
    // the middle out of an engine error over 240 characters, and many of them name a path in the
    // project, some twice, before the reason.
    const fs::path folder =
        fs::temp_directory_path() / ("ovh" + std::to_string(::getpid()) + "-" + std::to_string(CaseIndex(c.name)));
    fs::remove_all(folder);
    const RemovedAtEnd removal{folder};
    const fs::path project = folder / "project";
    const fs::path frames = folder / "frames";
    fs::create_directories(project);
    ASSERT_NO_THROW(c.write(project));
    if (HasFatalFailure()) return;

    auto driver = orvik::cli::MakeEngineDriver();
    std::ostringstream out, err;
    const int code = orvik::cli::RunCommandLine({"render", project.string(), "--out", frames.string()}, *driver, out, err);
    ASSERT_EQ(code, c.exitCode) << err.str();

    int width = 0, height = 0;
    const int written = c.exitCode == 0 ? c.frames : 0;
    for (int i = 0; i < written; ++i) {
        const orvik::Image frame = orvik::DecodeImageFile(frames / orvik::cli::FrameFileName(static_cast<std::size_t>(i)));
        if (i == 0) {
            width = frame.width;
            height = frame.height;
            EXPECT_GT(width, 0);
            EXPECT_GT(height, 0);
        }
        EXPECT_EQ(frame.width, width) << "frame " << i;
        EXPECT_EQ(frame.height, height) << "frame " << i;
    }
    EXPECT_FALSE(fs::exists(frames / orvik::cli::FrameFileName(static_cast<std::size_t>(written))));

    const std::vector<std::string> shown = apps_test_support::ShownLines(err.str());
    for (const std::string& text : c.expected)
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const std::string& l) { return l.find(text) != std::string::npos; }))
            << "stderr names no '" << text << "':\n" << err.str();
    if (c.expected.empty()) {
        EXPECT_TRUE(std::none_of(shown.begin(), shown.end(),
                                 [](const std::string& l) { return l.rfind("orvik: engine error: ", 0) == 0; }))
            << err.str();
    }
}

std::string CaseName(const ::testing::TestParamInfo<HostileCase>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Projects, HostileCaseTest,
                         ::testing::ValuesIn(orvik::testing_support::hostile::AllHostileCases()), CaseName);

}  // namespace
}  // namespace hostile_cases_test
