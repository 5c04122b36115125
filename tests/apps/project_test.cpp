#include <gtest/gtest.h>

#include <fstream>

#include "apps/orvik/Project.h"

using namespace orvik::cli;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kExample = fs::path(ORVIK_SOURCE_DIR) / "examples" / "project";

fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("orvik-project-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "layers");
    return dir;
}

TEST(Project, LoadsTheExampleProject) {
    const Project p = LoadProject(kExample);
    EXPECT_EQ(p.projectSize, (FrameSize{320, 240}));
    EXPECT_EQ(p.renderSize, (FrameSize{320, 240}));
    EXPECT_DOUBLE_EQ(p.frameRate, 10);
    EXPECT_DOUBLE_EQ(p.duration, 2.0);
    EXPECT_DOUBLE_EQ(p.backgroundColor.a, 1.0);
    EXPECT_EQ(p.root["type"], 0);
    // Every photo layer of the tree, groups included: six at the top, two inside the badge group
    // and three inside the 3D group.
    std::vector<json> photos;
    std::vector<json> pending{p.root};
    while (!pending.empty()) {
        const json node = pending.back();
        pending.pop_back();
        if (node["type"] == 1) photos.push_back(node);
        for (const auto& c : node["childEntities"]) pending.push_back(c);
    }
    ASSERT_EQ(photos.size(), 11u);
    for (const auto& child : photos) {
        // Every entity carries the ten wire keys.
        for (const char* key : {"guid", "type", "enable", "enable3D", "bind", "start", "duration", "parameters",
                                "childEntities", "childEffects"})
            EXPECT_TRUE(child.contains(key)) << key;
        // The layer JSON the host serves names an image that exists, by absolute path.
        const json layer = json::parse(LoadLayerJson(kExample, child["guid"].get<std::string>()));
        const fs::path image = layer["imagePath"].get<std::string>();
        EXPECT_TRUE(image.is_absolute()) << image;
        EXPECT_TRUE(fs::is_regular_file(image)) << image;
        EXPECT_FALSE(layer["parameters"].empty());
    }
}

TEST(Project, ProjectJsonFaultsNameTheField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1,2]", "is not a JSON object"},
        {"{oops", "is not a JSON object"},
        {R"({"root":{}, "duration":1})", "\"projectSize\" must be an object"},
        {R"({"projectSize":{"width":0,"height":10},"root":{},"duration":1})", "\"projectSize\" needs whole sides"},
        {R"({"projectSize":{"width":10,"height":"ten"},"root":{},"duration":1})", "\"height\" must be a number"},
        {R"({"projectSize":{"width":10,"height":10},"duration":1})", "\"root\" must be the root entity"},
        {R"({"projectSize":{"width":10,"height":10},"root":{}})", "\"duration\" is missing"},
        {R"({"projectSize":{"width":10,"height":10},"root":{},"duration":1,"frameRate":0})",
         "\"frameRate\" must be positive"},
        {R"({"projectSize":{"width":10,"height":10},"root":{},"duration":-1})", "must not be negative"},
        {R"({"projectSize":{"width":10,"height":10},"root":{},"duration":1,"backgroundColor":{"r":"red"}})",
         "\"backgroundColor\" component \"r\" must be a number"},
        {R"({"projectSize":{"width":10,"height":10},"root":{},"duration":1,"backgroundColor":{"g":0,"a":null}})",
         "\"backgroundColor\" component \"a\" must be a number"},
    };
    const fs::path dir = freshDir("faults");
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        std::ofstream(dir / "project.json") << text;
        try {
            LoadProject(dir);
            ADD_FAILURE() << "accepted";
        } catch (const ProjectError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    fs::remove(dir / "project.json");
    EXPECT_THROW(LoadProject(dir), ProjectError);
    EXPECT_THROW(LoadProject(dir / "nope"), ProjectError);
    fs::remove_all(dir);
}

TEST(Project, DefaultsAndDurationFromTheRoot) {
    const fs::path dir = freshDir("defaults");
    std::ofstream(dir / "project.json") << R"({"projectSize":{"width":64,"height":32},"root":{"duration":3.5}})";
    const Project p = LoadProject(dir);
    EXPECT_EQ(p.renderSize, (FrameSize{64, 32}));
    EXPECT_DOUBLE_EQ(p.frameRate, 30);
    EXPECT_DOUBLE_EQ(p.duration, 3.5);
    fs::remove_all(dir);
}

TEST(Project, ResolvesOnlyPathsThatExistUnderTheFolder) {
    const fs::path dir = freshDir("paths");
    fs::create_directories(dir / "assets");
    std::ofstream(dir / "assets" / "a.png") << "x";
    const std::string abs = fs::absolute(dir / "assets" / "a.png").lexically_normal().string();
    const nlohmann::ordered_json in = {
        {"imagePath", "assets/a.png"},
        {"missing", "assets/none.png"},
        {"text", "hello"},
        {"url", "http://assets/a.png"},
        {"literal", "\"assets/a.png\""},
        {"number", 5},
        {"nested", {{"list", {"assets/a.png", 1, nullptr}}}},
    };
    const auto out = ResolveAssetPaths(in, dir);
    EXPECT_EQ(out["imagePath"], abs);
    EXPECT_EQ(out["missing"], "assets/none.png");
    EXPECT_EQ(out["text"], "hello");
    EXPECT_EQ(out["url"], "http://assets/a.png");
    EXPECT_EQ(out["literal"], json(abs).dump());
    EXPECT_EQ(out["number"], 5);
    EXPECT_EQ(out["nested"]["list"][0], abs);
    EXPECT_EQ(out["nested"]["list"][2], nullptr);
    fs::remove_all(dir);
}

TEST(Project, LayerJsonServesOnlyPlainGuids) {
    const fs::path dir = freshDir("layers");
    std::ofstream(dir / "layers" / "g1.json") << R"({"parameters":[]})";
    std::ofstream(dir / "layers" / "broken.json") << "{not json";
    std::ofstream(dir / "secret.json") << R"({"secret":1})";
    EXPECT_EQ(LoadLayerJson(dir, std::string("g1")), R"({"parameters":[]})");
    EXPECT_EQ(LoadLayerJson(dir, std::string("broken")), "{not json");  // the engine reports it
    for (const std::optional<std::string>& guid :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("missing"),
          std::optional<std::string>("../secret"), std::optional<std::string>(".."),
          std::optional<std::string>("a/b"), std::optional<std::string>("a\\b")})
        EXPECT_EQ(LoadLayerJson(dir, guid), "") << guid.value_or("<null>");
    fs::remove_all(dir);
}

TEST(Project, FrameTimesCoverTheRangeAtTheRate) {
    struct Case {
        double from, to, fps;
        std::size_t count;
        double last;
    };
    const std::vector<Case> cases = {
        {0, 2, 20, 40, 1.95},   {0, 1, 30, 30, 29.0 / 30}, {0.5, 1.5, 10, 10, 1.4},
        {1, 1, 30, 1, 1},       {0, 0.05, 10, 1, 0},       {0, 1.0 / 3, 3, 1, 0},
        {0, 0.1 * 3, 10, 3, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to) + "@" + std::to_string(c.fps));
        const auto t = FrameTimes(c.from, c.to, c.fps);
        ASSERT_EQ(t.size(), c.count);
        EXPECT_DOUBLE_EQ(t.front(), c.from);
        EXPECT_NEAR(t.back(), c.last, 1e-9);
    }
}

TEST(Project, SettingsApplyTheOverrides) {
    const Project p = LoadProject(kExample);
    RenderOptions o;
    o.size = FrameSize{160, 120};
    o.fps = 5;
    o.from = 0.4;
    const RenderSettings s = MakeRenderSettings(p, o);
    EXPECT_EQ(s.renderSize, (FrameSize{160, 120}));
    EXPECT_EQ(s.projectSize, (FrameSize{320, 240}));
    EXPECT_DOUBLE_EQ(s.frameRate, 5);
    EXPECT_DOUBLE_EQ(s.from, 0.4);
    EXPECT_DOUBLE_EQ(s.to, 2.0);
    o.from = 2.5;  // after the project's end
    EXPECT_THROW(MakeRenderSettings(p, o), UsageError);
}

TEST(Project, MessagesCarryTheArgumentRecords) {
    const Project p = LoadProject(kExample);
    RenderOptions o;
    o.size = FrameSize{160, 120};
    const RenderSettings s = MakeRenderSettings(p, o);
    const auto m = SetupMessages(s);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].method, "UpdateProjectSizeAndRenderSize");
    EXPECT_EQ(json::parse(*m[0].args),
              json::parse(R"({"projectSize":{"x":320,"y":240},"renderSize":{"x":160,"y":120}})"));
    EXPECT_EQ(m[1].method, "UpdateProjectFrameRate");
    EXPECT_DOUBLE_EQ(std::stod(*m[1].args), 10.0);
    EXPECT_EQ(m[2].method, "UpdateProjectBackgroundColor");
    EXPECT_DOUBLE_EQ(json::parse(*m[2].args)["b"].get<double>(), 0.12);
    EXPECT_EQ(m[3].method, "LoadEntity");
    const json load = json::parse(*m[3].args);
    EXPECT_EQ(load["preloadAllLayer"], true);
    ASSERT_TRUE(load["entityData"].is_string());  // the tree travels as a JSON text inside the record
    EXPECT_EQ(json::parse(load["entityData"].get<std::string>())["guid"], "root");

    const std::vector<double> times = {0.0, 0.1};
    const json first = json::parse(*RenderFrameMessage(times, 0, 10).args);
    EXPECT_EQ(first["time"], 0.0);
    EXPECT_FALSE(first.contains("previousTime"));
    EXPECT_DOUBLE_EQ(first["nextTime"].get<double>(), 0.1);
    EXPECT_EQ(first["export"], true);
    EXPECT_EQ(first["newExport"], true);
    const json second = json::parse(*RenderFrameMessage(times, 1, 10).args);
    EXPECT_NEAR(second["previousTime"].get<double>(), 0.0, 1e-12);
}

}  // namespace
