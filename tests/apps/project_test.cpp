/*
 * Follows a project folder on its way to the engine: LoadProject reads project.json,
 * MakeRenderSettings merges the result with the command-line options, and SetupMessages and
 * RenderFrameMessage turn that into method names with JSON arguments. LoadLayerJson serves the
 * layer files by guid, and both loaders apply the path confinement that ResolveAssetPaths is also
 * tested for directly. The tests share no changing state, so their order is free; those that need
 * files build a folder of their own or read the example project. Many refusals are compared as
 * text, so rewording a message means changing it here as well.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "apps/orvik/Project.h"

namespace project_test {

using namespace orvik::cli;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Several tests below rely on the example's 320x240, 10 frames per second and 2 s, so changing
// these values in the example breaks them. No test here writes to this folder.
const fs::path kExample = fs::path(ORVIK_SOURCE_DIR) / "examples" / "project";

// The "layers" folder is made along with its parent, so tests can write layer files at once. A
// second call with the same name empties the first folder.
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("orvik-project-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "layers");
    return dir;
}

// Serving the layer JSON of the guid fails with "layer '<guid>': <refusal>".
void ExpectLayerRefused(const fs::path& dir, const std::string& guid, const std::string& refusal) {
    // Only ProjectError is caught: another exception type ends the test as a failure. The whole
    // message is compared, so nothing may follow the refusal.
    try {
        LoadLayerJson(dir, guid);
        ADD_FAILURE() << "served";
    } catch (const ProjectError& e) {
        EXPECT_EQ(std::string(e.what()), "layer '" + guid + "': " + refusal);
    }
}

TEST(Project, LoadsTheExampleProject) {
    const Project p = LoadProject(kExample);
    EXPECT_EQ(p.projectSize, (FrameSize{320, 240}));
    EXPECT_EQ(p.renderSize, (FrameSize{320, 240}));
    EXPECT_DOUBLE_EQ(p.frameRate, 10);
    EXPECT_DOUBLE_EQ(p.duration, 2.0);
    EXPECT_DOUBLE_EQ(p.backgroundColor.a, 1.0);
    EXPECT_EQ(p.root["type"], 0);
    // Every photo layer of the tree, groups included: forty-one at the top, two inside the badge group
    // and three inside the 3D group.
    std::vector<json> photos;
    std::vector<json> pending{p.root};
    while (!pending.empty()) {
        // Copied, not referenced: pop_back destroys the element, and the push_back calls may move
        // the storage. The stack visits children last to first, which does not matter as the
        // photos are counted and then checked one by one.
        const json node = pending.back();
        pending.pop_back();
        if (node["type"] == 1) photos.push_back(node);
        for (const auto& c : node["childEntities"]) pending.push_back(c);
    }
    // 41 + 2 + 3. The check must stop the test, since an empty list would let the loop below pass
    // without looking at anything.
    ASSERT_EQ(photos.size(), 46u);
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
    // The fragments are looked for inside the message. The "duration" case has a root without a
    // duration, as the loader would otherwise take that one. In the last case "r" and "b" are left
    // out without complaint, while a null "a" is refused: null does not count as absent.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1,2]", "is not a JSON object"},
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

TEST(Project, JsonThatDoesNotParseIsReportedWithItsPlace) {
    // The place is the line and the column of the character where the text stops making sense;
    // for a text cut short, the column just after its last character.
    struct Case {
        std::string text, place;
    };
    const std::vector<Case> cases = {
        {"{\n  \"projectSize\": {\"width\": 8,\n  \"r", "at line 3, column 5"},
        {"{\"a\": 1,\n  \"b\" 2}", "at line 2, column 7"},
        {"{\"parameters\": [", "at line 1, column 17"},
    };
    const fs::path dir = freshDir("not-json");
    const fs::path project = dir / "project.json", layer = dir / "layers" / "cut.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(project) << c.text;
        std::ofstream(layer) << c.text;
        try {
            LoadProject(dir);
            ADD_FAILURE() << "accepted";
        } catch (const ProjectError& e) {
            const std::string what = e.what();
            const std::string head = "'" + project.string() + "' is not valid JSON: ";
            EXPECT_EQ(what.rfind(head, 0), 0u) << what;
            // The message is head, reason, place. It must be longer than head and place together
            // by more than one character, or there would be no reason between them.
            EXPECT_GT(what.size(), head.size() + c.place.size() + 1) << "the parser's reason is missing: " << what;
            EXPECT_EQ(what.substr(what.size() - c.place.size()), c.place) << what;
        }
        // A layer JSON is still served as it is, and says why it does not parse.
        std::string why;
        // Here the text comes back unchanged and the reason goes out through the fourth argument,
        // while LoadProject throws for the same text. The call has to run first, as the next two
        // checks read what it wrote.
        EXPECT_EQ(LoadLayerJson(dir, std::string("cut"), nullptr, &why), c.text);
        EXPECT_EQ(why.rfind("'" + layer.string() + "' is not valid JSON: ", 0), 0u) << why;
        EXPECT_EQ(why.substr(why.size() - c.place.size()), c.place) << why;
    }
    // A number no double holds has no place to show, but is no JSON the host can read either.
    std::ofstream(project) << R"({"projectSize":{"width":1e400,"height":8},"root":{},"duration":1})";
    try {
        LoadProject(dir);
        ADD_FAILURE() << "accepted";
    } catch (const ProjectError& e) {
        EXPECT_NE(std::string(e.what()).find("is not valid JSON: number overflow"), std::string::npos) << e.what();
    }
    // A layer JSON that parses leaves the reason empty.
    std::ofstream(layer) << R"({"parameters":[]})";
    std::string why;
    EXPECT_EQ(LoadLayerJson(dir, std::string("cut"), nullptr, &why), R"({"parameters":[]})");
    EXPECT_EQ(why, "");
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
    // lexically_normal tidies the spelling but follows no links, so the expected path stays under
    // the folder as the test wrote it, even where the temporary directory is itself a link.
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
    // Under this key a path that does not exist is left as written. "TextFontPath" and "imagePath"
    // differ: there a missing file becomes its path under the project, as later tests show.
    EXPECT_EQ(out["missing"], "assets/none.png");
    EXPECT_EQ(out["text"], "hello");
    EXPECT_EQ(out["url"], "http://assets/a.png");
    // The value is itself a JSON string with its quotes. The path inside is resolved and the
    // quotes are put back, which json(abs).dump() reproduces.
    EXPECT_EQ(out["literal"], json(abs).dump());
    EXPECT_EQ(out["number"], 5);
    EXPECT_EQ(out["nested"]["list"][0], abs);
    EXPECT_EQ(out["nested"]["list"][2], nullptr);
    fs::remove_all(dir);
}

TEST(Project, TextFolderAndFallbackListPathsAreResolvedAndConfined) {
    // The emoji folder is confined like a file; every part of the fallback "|" list is resolved
    // and confined on its own. Both come as the "value" of a parameter record of that "name".
    const fs::path base = freshDir("textpaths");
    // The project sits one level down, so "outside" can be a sibling that the project must not
    // reach, and removing base still clears both.
    const fs::path dir = base / "project";
    fs::create_directories(dir / "layers");
    fs::create_directories(dir / "assets" / "emoji");
    fs::create_directories(base / "outside" / "emoji");
    std::ofstream(dir / "assets" / "a.ttf") << "x";
    std::ofstream(dir / "assets" / "b.ttf") << "x";
    std::ofstream(base / "outside" / "c.ttf") << "x";
    // By its spelling this path lies inside the project, but its target does not. A check on the
    // text of the path alone would let it through.
    fs::create_symlink(base / "outside" / "emoji", dir / "assets" / "linked-emoji");
    const std::string a = (dir / "assets" / "a.ttf").string(), b = (dir / "assets" / "b.ttf").string();
    const std::string emoji = (dir / "assets" / "emoji").string();
    const std::string outsideEmoji = (base / "outside" / "emoji").string();
    const std::string leaves = "which leaves the project folder '" + dir.string() + "'";
    // Builds a layer with one parameter record. The "name" decides how the "value" is treated, and
    // for the font keys it is this name that the refusal quotes.
    const auto layer = [](const std::string& name, const std::string& value) {
        return json{{"parameters", json::array({json{{"name", name}, {"valueType", 200}, {"value", value}}})}}.dump();
    };
    struct Case {
        std::string guid, layerJson;
        // An empty string is also a real result: "emoji-none" and "font-empty" expect an empty
        // path to stay empty. The branch below therefore goes by the refusal and not by this
        // field.
        std::string served;   // the value served, when the layer is served
        std::string refusal;  // the refusal after "layer '<guid>': ", when it is not
    };
    const std::vector<Case> cases = {
        {"emoji-in", layer("TextEmojiFontPath", "assets/emoji"), emoji, ""},
        {"emoji-up", layer("TextEmojiFontPath", "../outside/emoji"), "",
         R"("TextEmojiFontPath" names '../outside/emoji', )" + leaves},
        {"emoji-abs", layer("TextEmojiFontPath", outsideEmoji), "",
         "\"TextEmojiFontPath\" names '" + outsideEmoji + "', " + leaves},
        {"emoji-link", layer("TextEmojiFontPath", "assets/linked-emoji"), "",
         R"("TextEmojiFontPath" names 'assets/linked-emoji', )" + leaves},
        {"emoji-none", layer("TextEmojiFontPath", ""), "", ""},
        // Another key naming a folder outside is no project file and stays as it is.
        {"other-folder", layer("Other", "../outside/emoji"), "../outside/emoji", ""},
        {"list", layer("TextFallbackFontPath", "assets/a.ttf|assets/b.ttf"), a + "|" + b, ""},
        // A missing part becomes its path under the project (never looked up elsewhere); an
        // empty part stays empty.
        {"list-missing", layer("TextFallbackFontPath", "assets/a.ttf||assets/none.ttf"),
         a + "||" + (dir / "assets" / "none.ttf").string(), ""},
        {"list-control", layer("TextFallbackFontPath", "assets/a.ttf|assets/\tb.ttf"), "",
         R"("TextFallbackFontPath" names 'assets/\u0009b.ttf', which holds the control character U+0009)"},
        {"font-in", layer("TextFontPath", "assets/a.ttf"), a, ""},
        {"font-missing", layer("TextFontPath", "fonts/none.ttf"), (dir / "fonts" / "none.ttf").string(), ""},
        {"font-missing-up", layer("TextFontPath", "../outside/none.ttf"), "",
         R"("TextFontPath" names '../outside/none.ttf', )" + leaves},
        {"font-up", layer("TextFontPath", "../outside/c.ttf"), "", R"("TextFontPath" names '../outside/c.ttf', )" + leaves},
        // A newline would hide the path from the checks: refused, shown escaped on one line.
        {"font-newline", layer("TextFontPath", "assets/a\n.ttf"), "",
         R"("TextFontPath" names 'assets/a\u000A.ttf', which holds the control character U+000A)"},
        {"font-empty", layer("TextFontPath", ""), "", ""},
        {"emoji-missing", layer("TextEmojiFontPath", "assets/gone"), (dir / "assets" / "gone").string(), ""},
        {"emoji-control", layer("TextEmojiFontPath", "assets/\x7f"), "",
         R"("TextEmojiFontPath" names 'assets/\u007F', which holds the control character U+007F)"},
        {"list-one", layer("TextFallbackFontPath", "assets/b.ttf"), b, ""},
        {"list-up", layer("TextFallbackFontPath", "assets/a.ttf|../outside/c.ttf"), "",
         R"("TextFallbackFontPath" names '../outside/c.ttf', )" + leaves},
        // A "|" in another key is no list.
        {"bar-other", layer("TextContent", "assets/a.ttf|assets/b.ttf"), "assets/a.ttf|assets/b.ttf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guid);
        std::ofstream(dir / "layers" / (c.guid + ".json")) << c.layerJson;
        if (c.refusal.empty()) {
            const json served = json::parse(LoadLayerJson(dir, c.guid));
            EXPECT_EQ(served["parameters"][0]["value"], c.served);
            continue;
        }
        ExpectLayerRefused(dir, c.guid, c.refusal);
    }
    // The same keys as plain object keys of project.json's tree.
    const auto out = ResolveAssetPaths(
        nlohmann::ordered_json{{"TextEmojiFontPath", "assets/emoji"}, {"TextFallbackFontPath", "assets/b.ttf|assets/a.ttf"}},
        dir);
    EXPECT_EQ(out["TextEmojiFontPath"], emoji);
    EXPECT_EQ(out["TextFallbackFontPath"], b + "|" + a);
    EXPECT_THROW(ResolveAssetPaths(nlohmann::ordered_json{{"TextEmojiFontPath", outsideEmoji}}, dir), ProjectError);
    EXPECT_EQ(ResolveAssetPaths(nlohmann::ordered_json{{"TextFontPath", "none.ttf"}}, dir)["TextFontPath"],
              (dir / "none.ttf").string());
    try {
        ResolveAssetPaths(nlohmann::ordered_json{{"guid", "photo-a"}, {"imagePath", "a\r.png"}}, dir);
        ADD_FAILURE() << "a control character in an image path was accepted";
    } catch (const ProjectError& e) {
        EXPECT_EQ(std::string(e.what()),
                  R"(layer 'photo-a': "imagePath" names 'a\u000D.png', which holds the control character U+000D)");
    }
    fs::remove_all(base);
}

TEST(Project, LayerJsonServesOnlyPlainGuids) {
    const fs::path dir = freshDir("layers");
    std::ofstream(dir / "layers" / "g1.json") << R"({"parameters":[]})";
    std::ofstream(dir / "layers" / "broken.json") << "{not json";
    // This file exists one level above "layers", where "../secret" would lead. An empty answer for
    // that guid thus comes from refusing the guid, not from a file that is not there.
    std::ofstream(dir / "secret.json") << R"({"secret":1})";
    EXPECT_EQ(LoadLayerJson(dir, std::string("g1")), R"({"parameters":[]})");
    EXPECT_EQ(LoadLayerJson(dir, std::string("broken")), "{not json");  // the engine reports it
    // A null, empty, unknown or path-like guid gives the same empty text and no exception, so a
    // caller cannot tell these apart. ProjectError is for a layer that is found but refused.
    for (const std::optional<std::string>& guid :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("missing"),
          std::optional<std::string>("../secret"), std::optional<std::string>(".."),
          std::optional<std::string>("a/b"), std::optional<std::string>("a\\b")})
        EXPECT_EQ(LoadLayerJson(dir, guid), "") << guid.value_or("<null>");
    fs::remove_all(dir);
}

// nestedArrays(2) gives [[]]. The count must not be negative: it is converted to an unsigned
// length and would become huge.
std::string nestedArrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(Project, JsonDeeperThanTheEngineAcceptsIsRefused) {
    const fs::path dir = freshDir("deep");
    // Ends right after the key "x", leaving two objects open; the "}}" behind the arrays closes
    // them. The text is thus valid JSON, and its depth is the ground for refusal.
    const std::string head = R"({"projectSize":{"width":8,"height":8},"duration":1,"root":{"guid":"r","x":)";
    // 20000 levels: about 40 KB, far past the limit.
    std::ofstream(dir / "project.json") << head << nestedArrays(20000) << "}}";
    try {
        LoadProject(dir);
        ADD_FAILURE() << "accepted";
    } catch (const ProjectError& e) {
        // The 2008 is spelled out here and in the layer's message, while the layer files are built
        // from kMaxProjectJsonDepth. A new limit means changing both texts.
        EXPECT_NE(std::string(e.what()).find("project.json' nests deeper than 2008 levels"), std::string::npos)
            << e.what();
    }
    // A layer JSON of exactly the limit's nesting is served; one level more is refused by name.
    std::ofstream(dir / "layers" / "ok.json") << nestedArrays(kMaxProjectJsonDepth);
    std::ofstream(dir / "layers" / "deep.json") << nestedArrays(kMaxProjectJsonDepth + 1);
    EXPECT_EQ(LoadLayerJson(dir, std::string("ok")), nestedArrays(kMaxProjectJsonDepth));
    try {
        LoadLayerJson(dir, std::string("deep"));
        ADD_FAILURE() << "served";
    } catch (const ProjectError& e) {
        EXPECT_NE(std::string(e.what()).find("layer 'deep': '" + (dir / "layers" / "deep.json").string() +
                                             "' nests deeper than 2008 levels"),
                  std::string::npos)
            << e.what();
    }
    fs::remove_all(dir);
}

TEST(Project, ResolvingPathsDoesNotRecurseIntoTheNesting) {
    const fs::path dir = freshDir("deep-walk");
    fs::create_directories(dir / "assets");
    std::ofstream(dir / "assets" / "a.png") << "x";
    nlohmann::ordered_json v = "assets/a.png";
    // Called directly, ResolveAssetPaths applies no depth limit, so all 200000 levels reach the
    // walk; one stack frame per level would risk running out of stack.
    for (int i = 0; i < 200000; ++i) {
        nlohmann::ordered_json wrap = nlohmann::ordered_json::array();
        // Moved here, below and into ResolveAssetPaths. A copy would duplicate the whole nest
        // built so far, and the library's copy goes down level by level on the call stack.
        wrap.push_back(std::move(v));
        v = std::move(wrap);
    }
    nlohmann::ordered_json out = ResolveAssetPaths(std::move(v), dir);
    const nlohmann::ordered_json* leaf = &out;
    int levels = 0;
    while (leaf->is_array()) {
        leaf = &(*leaf)[0];
        ++levels;
    }
    EXPECT_EQ(levels, 200000);
    EXPECT_EQ(*leaf, fs::absolute(dir / "assets" / "a.png").lexically_normal().string());
    fs::remove_all(dir);
}

TEST(Project, ProjectFilesStayInTheProjectFolder) {
    const fs::path base = freshDir("confine");
    const fs::path dir = base / "project";
    fs::create_directories(dir / "layers");
    fs::create_directories(dir / "assets");
    fs::create_directories(base / "outside");
    std::ofstream(base / "outside" / "secret.png") << "x";
    std::ofstream(base / "outside" / "evil.json") << R"({"parameters":[]})";
    std::ofstream(dir / "assets" / "in.png") << "x";
    fs::create_symlink(base / "outside" / "secret.png", dir / "assets" / "link.png");
    fs::create_symlink(base / "outside" / "evil.json", dir / "layers" / "evil.json");
    // A FIFO inside the folder passes the confinement, so the refusal must come from the check of
    // the file type.
    ASSERT_EQ(::mkfifo((dir / "assets" / "pipe.png").c_str(), 0600), 0);
    const std::string secret = (base / "outside" / "secret.png").string();
    const std::string leaves = "which leaves the project folder '" + dir.string() + "'";
    struct Case {
        std::string guid, layerJson, refusal;  // refusal "" = served
    };
    // "gone" and "missing" both name files that do not exist: outside the folder the path is
    // refused, inside it is served as its path under the project. "lit" carries an inner pair of
    // quotes, which the refusal leaves out, and it is reported under "value" although the record
    // is called "mask".
    const std::vector<Case> cases = {
        {"up", R"({"imagePath":"../outside/secret.png"})", R"("imagePath" names '../outside/secret.png', )" + leaves},
        {"abs", json{{"imagePath", secret}}.dump(), "\"imagePath\" names '" + secret + "', " + leaves},
        {"link", R"({"imagePath":"assets/link.png"})", R"("imagePath" names 'assets/link.png', )" + leaves},
        {"lit", R"({"parameters":[{"name":"mask","value":"\"../outside/secret.png\""}]})",
         R"("value" names '../outside/secret.png', )" + leaves},
        {"gone", R"({"imagePath":"../outside/none.png"})", R"("imagePath" names '../outside/none.png', )" + leaves},
        {"pipe", R"({"imagePath":"assets/pipe.png"})",
         R"("imagePath" names 'assets/pipe.png', which is not a regular file)"},
        {"ok", R"({"imagePath":"assets/in.png"})", ""},
        {"missing", R"({"imagePath":"assets/none.png"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guid);
        std::ofstream(dir / "layers" / (c.guid + ".json")) << c.layerJson;
        if (c.refusal.empty()) {
            const json served = json::parse(LoadLayerJson(dir, c.guid));
            EXPECT_EQ(served["imagePath"], (dir / json::parse(c.layerJson)["imagePath"].get<std::string>()).string());
            continue;
        }
        ExpectLayerRefused(dir, c.guid, c.refusal);
    }
    // A layer JSON that is a symlink out of the folder.
    EXPECT_THROW(LoadLayerJson(dir, std::string("evil")), ProjectError);
    // The root entity tree of project.json names the entity around the path.
    std::ofstream(dir / "project.json")
        << R"({"projectSize":{"width":8,"height":8},"duration":1,"root":{"guid":"root","childEntities":[)"
        << R"({"guid":"kid","parameters":[{"name":"p","value":"assets/link.png"}]}]}})";
    try {
        LoadProject(dir);
        ADD_FAILURE() << "accepted";
    } catch (const ProjectError& e) {
        // Both the root and the kid have a guid; the one nearest around the path is named.
        EXPECT_EQ(std::string(e.what()), R"(layer 'kid': "value" names 'assets/link.png', )" + leaves);
    }
    fs::remove_all(base);
}

TEST(Project, FrameTimesCoverTheRangeAtTheRate) {
    struct Case {
        double from, to, fps;
        std::size_t count;
        double last;
    };
    // The end is left out: 0 to 2 at 20 gives 40 frames, the last at 39 / 20 = 1.95. One frame is
    // made even for 1 to 1 or for half a frame's length. 0.1 * 3 lies a hair above 0.3 in floating
    // point, yet must give 3 frames and not a fourth at 0.3.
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
    // "to" is left unset and falls back to the project's duration, 2.0.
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

TEST(Project, FramesAreNumberedFromTheStartAtTheFrameRate) {
    // round(from * rate), halves away from zero; the rate is the render's (--fps when given).
    struct Case {
        double from;
        std::optional<double> fps;
        std::uint64_t first;
    };
    // 0.25 * 10 = 2.5 goes up to 3, while 0.24 * 10 = 2.4 goes down to 2. With fps 5 a start of
    // 0.4 gives 2; the project's own rate would give 4.
    const std::vector<Case> cases = {
        {0, std::nullopt, 0},   {0.5, std::nullopt, 5}, {0.4, 5.0, 2},  {0.25, std::nullopt, 3},
        {0.24, std::nullopt, 2}, {1.0 / 3, 3.0, 1},      {1.9, 30.0, 57},
    };
    const Project p = LoadProject(kExample);  // 10 frames per second, 2 s
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.fps.value_or(10)));
        RenderOptions o;
        o.from = c.from;
        o.fps = c.fps;
        EXPECT_EQ(MakeRenderSettings(p, o).firstFrameNumber, c.first);
    }
    // A start whose number no frame file could carry is refused.
    Project far = p;
    // The duration is raised so that the start is not past the end, and equal "from" and "to" ask
    // for a single frame. That leaves the frame number as the ground for refusal: 1e300 * 10 =
    // 1e301.
    far.duration = 1e300;
    RenderOptions o;
    o.from = o.to = 1e300;
    try {
        MakeRenderSettings(far, o);
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
        EXPECT_EQ(std::string(e.what()), "--from 1e+300 at 10 frames per second starts at frame 1e+301, past the "
                                         "highest frame number 999999999999999");
    }
}

TEST(Project, SettingsWarnAboutAStretchedSizeAndAnEndPastTheProject) {
    struct Case {
        FrameSize project;
        std::optional<FrameSize> size;
        std::optional<double> to;
        // Compared as a whole: an extra warning fails as much as a missing one, and the size
        // warning comes before the one on the end.
        std::vector<std::string> warnings;
    };
    // The cases agree with this rule: a size fits when one side, worked out from the other and
    // rounded, is the side given. For 321x240 on 4:3 the height would be 240.75, so 241, and the
    // width 320: neither fits. Ratios are shown divided by their common divisor, 321:240 by 3
    // giving 107:80.
    const std::vector<Case> cases = {
        {{320, 240}, std::nullopt, std::nullopt, {}},
        {{320, 240}, FrameSize{160, 120}, 2.0, {}},
        // 1x1 is as close to 4:3 as one pixel gets; 854x480 is 16:9 with the height rounded
        // (480.375), 480x854 is 9:16 with the width rounded (480.375, while the height for 480 would
        // be 853.3); 1280x721 is a pixel taller than 16:9 allows (720).
        {{320, 240}, FrameSize{1, 1}, std::nullopt, {}},
        {{1920, 1080}, FrameSize{854, 480}, std::nullopt, {}},
        {{1080, 1920}, FrameSize{480, 854}, std::nullopt, {}},
        {{1920, 1080}, FrameSize{1280, 721}, std::nullopt,
         {"--size 1280x721 (1280:721) is not the project's aspect 1920x1080 (16:9); the picture is stretched"}},
        {{320, 240}, FrameSize{400, 400}, std::nullopt,
         {"--size 400x400 (1:1) is not the project's aspect 320x240 (4:3); the picture is stretched"}},
        {{320, 240}, FrameSize{321, 240}, std::nullopt,
         {"--size 321x240 (107:80) is not the project's aspect 320x240 (4:3); the picture is stretched"}},
        {{320, 240}, std::nullopt, 3.0,
         {"--to 3 is past the project's end at 2 s; frames after it show only the background"}},
        {{320, 240}, FrameSize{64, 32}, 2.25,
         {"--size 64x32 (2:1) is not the project's aspect 320x240 (4:3); the picture is stretched",
          "--to 2.25 is past the project's end at 2 s; frames after it show only the background"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.project.width) + "x" + std::to_string(c.project.height) + " to " +
                     std::to_string(c.to.value_or(-1)));
        Project p;
        p.projectSize = p.renderSize = c.project;
        // An end exactly at 2.0 draws no warning, while 2.25 does.
        p.duration = 2;
        RenderOptions o;
        o.size = c.size;
        o.to = c.to;
        EXPECT_EQ(MakeRenderSettings(p, o).warnings, c.warnings);
    }
    // The project's own render size is what the project asks for: no warning.
    Project own;
    own.projectSize = FrameSize{320, 240};
    own.renderSize = FrameSize{100, 100};
    own.duration = 2;
    EXPECT_TRUE(MakeRenderSettings(own, RenderOptions{}).warnings.empty());
}

TEST(Project, SettingsRefuseMoreFramesThanTheLimit) {
    struct Case {
        double frameRate, duration;
        std::optional<double> fps;
        bool accepted;
    };
    // Counts such as 3e301 or infinity fit no integer type, and converting them is undefined in
    // C++, so the limit has to be applied to the floating-point count.
    const std::vector<Case> cases = {
        {1e9, 2, std::nullopt, false},     // 2e9 frames from the project's rate
        {30, 2, 1e9, false},               // the same from --fps
        {30, 1e300, std::nullopt, false},  // 3e301 frames
        {1e300, 1e300, std::nullopt, false},  // the count overflows to infinity
        {1000, 1000, std::nullopt, true},  // exactly 1000000 frames
        {1000, 1000.002, std::nullopt, false},  // 1000002 frames
        {1e9, 0, std::nullopt, true},      // a single frame at any rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameRate) + " fps, " + std::to_string(c.duration) + " s");
        Project p;
        p.projectSize = p.renderSize = FrameSize{8, 8};
        p.frameRate = c.frameRate;
        // With "from" and "to" unset the whole duration is rendered, so the count is rate times
        // duration, but at least one frame.
        p.duration = c.duration;
        RenderOptions o;
        o.fps = c.fps;
        if (c.accepted) {
            EXPECT_NO_THROW(MakeRenderSettings(p, o));
            continue;
        }
        try {
            MakeRenderSettings(p, o);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find("makes more than 1000000 frames"), std::string::npos) << e.what();
        }
    }
}

TEST(Project, MessagesCarryTheArgumentRecords) {
    const Project p = LoadProject(kExample);
    RenderOptions o;
    // A size other than the project's makes a mix-up of the two sizes visible in the first
    // message.
    o.size = FrameSize{160, 120};
    const RenderSettings s = MakeRenderSettings(p, o);
    // The test fixes the order as well as the content: sizes, rate and background come before
    // LoadEntity, and the dynamics switch comes last.
    const auto m = SetupMessages(s);
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].method, "UpdateProjectSizeAndRenderSize");
    // Both sides are parsed, so key order and spacing are free. Width and height travel as x and
    // y.
    EXPECT_EQ(json::parse(*m[0].args),
              json::parse(R"({"projectSize":{"x":320,"y":240},"renderSize":{"x":160,"y":120}})"));
    EXPECT_EQ(m[1].method, "UpdateProjectFrameRate");
    EXPECT_DOUBLE_EQ(std::stod(*m[1].args), 10.0);
    EXPECT_EQ(m[2].method, "UpdateProjectBackgroundColor");
    EXPECT_DOUBLE_EQ(json::parse(*m[2].args)["b"].get<double>(), 0.12);
    EXPECT_EQ(m[3].method, "LoadEntity");
    // This parse opens the record, a second one below opens the entity tree held in it as text.
    // Without the string check between them, get<std::string>() would throw on a tree passed as an
    // object.
    const json load = json::parse(*m[3].args);
    EXPECT_EQ(load["preloadAllLayer"], true);
    ASSERT_TRUE(load["entityData"].is_string());  // the tree travels as a JSON text inside the record
    EXPECT_EQ(json::parse(load["entityData"].get<std::string>())["guid"], "root");
    // The export freezes the engine's dynamic frame rate: only the exact text "true" turns it on.
    EXPECT_EQ(m[4].method, "SetDynamicsFrameRateEnable");
    EXPECT_EQ(m[4].args, std::optional<std::string>("false"));

    const std::vector<double> times = {0.0, 0.1};
    // Frame 0 has no frame before it, and the key is left out rather than sent as null or 0. Its
    // "nextTime" is the second entry, 0.1.
    const json first = json::parse(*RenderFrameMessage(times, 0, 10).args);
    EXPECT_EQ(first["time"], 0.0);
    EXPECT_FALSE(first.contains("previousTime"));
    EXPECT_DOUBLE_EQ(first["nextTime"].get<double>(), 0.1);
    EXPECT_EQ(first["export"], true);
    EXPECT_EQ(first["newExport"], true);
    const json second = json::parse(*RenderFrameMessage(times, 1, 10).args);
    // The frame before this one is at 0.0. The small tolerance leaves room for a value worked out
    // as 0.1 - 1 / 10 rather than read from the list.
    EXPECT_NEAR(second["previousTime"].get<double>(), 0.0, 1e-12);
}

}  // namespace
}  // namespace project_test
