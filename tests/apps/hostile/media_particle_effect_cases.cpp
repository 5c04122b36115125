// Hostile photos, video descriptions, particle layers, effect parameters and layers the host gives
// no JSON for (see HostileCase.h).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostileCase.h"
#include "platform/resources/Image.h"

namespace media_particle_effect_cases {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using namespace orvik::testing_support::hostile;

// `count` photo layers of the example's first photo whose layer JSON is missing.
void WriteLayersWithoutJson(const fs::path& dir, int count) {
    // Only the entity records reach WriteProject. No file under layers/ is written here, unlike in
    // Photo, so each layer's lookup of its JSON has nothing to find.
    ordered_json children = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        ordered_json photo = ExampleEntity("photo-backdrop");
        // The guids run from photo-0 to photo-<count - 1>. The cases rely on this to name the last
        // layer: 1000 layers end at photo-999, 2000 at photo-1999.
        photo["guid"] = "photo-" + std::to_string(i);
        children.push_back(photo);
    }
    WriteProject(dir, children);
}

// A solid picture of `side` x `side` pixels (one grey channel: the file stays small and writing it
// takes a quarter of the memory of RGBA).
void WriteSolidPng(const fs::path& file, int side) {
    // At 8192 a side one channel needs 8192 * 8192 = 67,108,864 bytes, where RGBA would need
    // 268,435,456.
    orvik::Image image(side, side, 1);
    std::fill(image.pixels.begin(), image.pixels.end(), std::uint8_t{150});
    orvik::WritePNG(file, image);
}

// The example's backdrop photo as layer `guid` showing `image` (a path under the project), with its
// layer JSON written; `effects` become its child effects.
ordered_json Photo(const fs::path& dir, const std::string& guid, const std::string& image,
                   const ordered_json& effects = nullptr) {
    // Writes the layer JSON but only returns the entity: the caller must collect it and pass it to
    // WriteProject, or the layer file belongs to no layer. The picture named by `image` is the
    // caller's to write too. The guid names the file, so two photos with one guid would overwrite
    // each other's JSON.
    ordered_json photo = ExampleEntity("photo-backdrop");
    photo["guid"] = guid;
    // Without `effects` this stores an explicit JSON null, which replaces whatever child effects
    // the example's entity carries.
    photo["childEffects"] = effects;
    ordered_json layer = ExampleJson("layers/photo-backdrop.json");
    layer["imagePath"] = image;
    WriteJson(dir / "layers" / (guid + ".json"), layer);
    return photo;
}

// ---- particles ----------------------------------------------------------------------------------

// A particle value of one constant, as the layer JSON holds it.
std::string ParticleConstant(const std::string& value) {
    // The constant stays a string, so the digits reach the file exactly as the case spells them
    // and no number type rounds or rejects them on the way.
    const ordered_json inner = {{"valueMax", ""},  {"valueMin", ""},        {"curveMax", ""},
                                {"curveMin", ""},  {"value", value},        {"curve", ""},
                                {"curveMultiplier", 1.0}, {"mode", 0}};
    // The inner object is dumped to text and that text becomes a string inside the outer object,
    // which is dumped again. For "5" the result has the form
    // {"valueType":0,"value":"{...\"value\":\"5\"...}"}. Passing `inner` itself would nest an
    // object where the format has a string.
    return ordered_json({{"valueType", 0}, {"value", inner.dump()}}).dump();
}

// The parameter `name` of a particle layer JSON set to `value` of `valueType` (added when absent).
void SetParameter(ordered_json& layer, const std::string& name, int valueType, const std::string& value) {
    // Works on an entity record as well as on a layer JSON, since both keep a "parameters" list.
    // That list must exist, as at() throws without it. Only the first parameter of the name is
    // changed, and its other fields, such as "curve", keep their values.
    for (ordered_json& p : layer.at("parameters"))
        if (p.value("name", std::string()) == name) {
            p["valueType"] = valueType;
            p["value"] = value;
            return;
        }
    layer["parameters"].push_back({{"name", name}, {"valueType", valueType}, {"value", value}, {"curve", ""}});
}

// The example's 3D stage (its camera) holding one particle layer per edit: the example's burst
// with the edit applied to its entity and its layer JSON, named "particles-<i>".
void WriteParticles(const fs::path& dir, const std::vector<std::function<void(ordered_json& layer)>>& edits,
                    double duration = 0.2) {
    // Layers are nested as stage, then camera and particles side by side. Each particle layer is
    // built in two passes, one for its entity and one for its layer JSON, and the index i ties the
    // two together through the guid "particles-<i>".
    ordered_json stage = ExampleEntity("group-stage3d");
    ordered_json children = ordered_json::array({ExampleEntity("camera")});
    for (std::size_t i = 0; i < edits.size(); ++i) {
        // The entity's parameters are the ones the engine reads; its layer JSON holds the same.
        ordered_json particles = ExampleEntity("particles-burst");
        particles["guid"] = "particles-" + std::to_string(i);
        // Each edit runs twice, here on the entity and further down on the layer JSON. It must
        // therefore do the same thing on both calls and touch only what both records have; an edit
        // that counted its calls would make the two disagree.
        edits[i](particles);
        children.push_back(particles);
    }
    stage["childEntities"] = children;
    // The project is written before the assets and layer files that go into its folders.
    WriteProject(dir, ordered_json::array({stage}), duration);
    CopyExampleAsset(dir, "spark.png");
    CopyExampleAsset(dir, "sky.png");
    // The stage and the camera are used unedited, but they still need layer files of their own
    // under their own guids.
    for (const char* name : {"group-stage3d", "camera"})
        WriteJson(dir / "layers" / (std::string(name) + ".json"), ExampleJson("layers/" + std::string(name) + ".json"));
    for (std::size_t i = 0; i < edits.size(); ++i) {
        ordered_json layer = ExampleJson("layers/particles-burst.json");
        // The second run of the same edit, this time on the JSON that goes to
        // layers/particles-<i>.json.
        edits[i](layer);
        WriteJson(dir / "layers" / ("particles-" + std::to_string(i) + ".json"), layer);
    }
}

// Returns an edit for WriteParticles. It captures x and y by value because it is called after this
// function has returned.
std::function<void(ordered_json&)> SheetDescription(const std::string& x, const std::string& y) {
    return [x, y](ordered_json& layer) {
        // The two texts are spliced in raw instead of going through the JSON library, which would
        // write a NaN number as null. With "NaN" and "2" the value becomes {"x":NaN,"y":2}, which
        // is not valid JSON, and the case expects exactly that text to be quoted in the error.
        SetParameter(layer, "PARTICLE_STYLE_DESC", 100, R"({"x":)" + x + R"(,"y":)" + y + "}");
        SetParameter(layer, "PARTICLE_STYLE_TYPE", 2, "1");
    };
}

// ---- video --------------------------------------------------------------------------------------

// The example's video clip as layer `guid`, its description changed by `edit`.
ordered_json Video(const fs::path& dir, const std::string& guid, const std::function<void(ordered_json&)>& edit) {
    // As with Photo, the layer file is written here and the entity is returned for the caller to
    // list. The caller also has to copy clip.mp4 into the project.
    ordered_json video = ExampleEntity("video-clip");
    video["guid"] = guid;
    ordered_json layer = ExampleJson("layers/video-clip.json");
    // The edit gets a reference into `layer`, so its changes are in the JSON written next. The
    // entity record is left as the example has it, apart from the guid.
    edit(layer["videoDescription"]);
    WriteJson(dir / "layers" / (guid + ".json"), layer);
    return video;
}

// ---- effect packages ----------------------------------------------------------------------------

struct PackageParameter {
    std::string key;
    int type;  // 0 a number, 1 a whole number, 9 an image
    // Kept as text and written as a JSON string, which lets a case pass "NaN", a value no JSON
    // number can hold.
    std::string value;
};

// One effect of a package, with just the parameters a case wants to set. PackageJson adds the
// picture input if it is not among them, and writes nothing for other parameters left out.
struct PackageEffect {
    std::string key;  // the registered key, e.g. "4_0_4"
    std::vector<PackageParameter> parameters;
};

// A package layer JSON of one track per effect, each effect taking the layer's picture.
ordered_json PackageJson(const std::vector<PackageEffect>& effects) {
    // The format nests tracks, clips and effects. Each effect gets a track with a single clip, so
    // a package of three effects yields track-0 to track-2, in the order given.
    ordered_json tracks = ordered_json::array();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        ordered_json parameters = ordered_json::array();
        bool input = false;
        for (const PackageParameter& p : effects[i].parameters) {
            parameters.push_back({{"pkgParamKey", p.key}, {"pkgParamType", p.type}, {"pkgParamValue", p.value}});
            // Remembers whether the case brings its own _InputTex. The default below must not be
            // added then, or the key would appear twice and a deliberately wrong input could be
            // hidden by the good one.
            input = input || p.key == "_InputTex";
        }
        if (!input) {
            const ordered_json picture = {{"pkgParamKey", "_InputTex"}, {"pkgParamType", 9}, {"pkgParamValue", ""}};
            // The default picture goes in front of the case's own parameters, whose order is kept.
            parameters.insert(parameters.begin(), picture);
        }
        // The index makes effect, clip and track guids unique within one package. They repeat
        // between packages: the first effect of each is effect-0.
        const std::string n = std::to_string(i);
        ordered_json effect = {{"pkgEffectName", effects[i].key},
                               {"pkgEffectGuid", "effect-" + n},
                               {"pkgParameters", parameters},
                               {"pkgAfterParameteres", ordered_json::array()}};
        ordered_json clip = {{"pkgClipGuid", "clip-" + n}, {"pkgEffects", ordered_json::array({effect})}};
        tracks.push_back({{"pkgTrackGuid", "track-" + n}, {"pkgClips", ordered_json::array({clip})}});
    }
    return {{"parameters", ordered_json::array()}, {"pkgTracks", tracks}};
}

// One 16x16 photo per package, "photo-<i>" holding "package-<i>"; then a photo without effects
// that must still draw.
void WritePackages(const fs::path& dir, const std::vector<std::vector<PackageEffect>>& packages) {
    // The project is written twice. This first call, without layers, comes before the picture and
    // the layer files; the last one lists the children, which are known only after Photo has
    // written each layer file and returned its entity. The second call has to leave the files
    // written in between in place.
    WriteProject(dir, ordered_json::array());
    WriteSolidPng(dir / "assets/small.png", 16);
    ordered_json children = ordered_json::array();
    for (std::size_t i = 0; i < packages.size(); ++i) {
        const std::string n = std::to_string(i);
        ordered_json package = ExampleEntity("blur-package");
        package["guid"] = "package-" + n;
        package["parameters"] = ordered_json::array();
        // The effects live in the package's own layer file, found by its guid, while the entity
        // only hangs below the photo as a child effect.
        WriteJson(dir / "layers" / ("package-" + n + ".json"), PackageJson(packages[i]));
        children.push_back(Photo(dir, "photo-" + n, "assets/small.png", ordered_json::array({package})));
    }
    // Last in the list, after the photos with packages, and with null for its child effects.
    children.push_back(Photo(dir, "photo-after", "assets/small.png"));
    WriteProject(dir, children);
}

// Selects which effects NumbersAt returns, so that blurs and distortions can be run as separate
// cases with different expected texts.
enum class Effects { All, Blurs, Distortions };

// Each named effect alone with its loop counts, radii and sizes at `value`: all of them, the blurs
// (4_0_3, 4_4_2, 4_2_0, 4_2_3) or the distortions (1_6_2, 1_44_0, 1_49_0).
std::vector<std::vector<PackageEffect>> NumbersAt(const std::string& value, Effects which = Effects::All) {
    // The value goes in unchanged, whether the parameter is typed as a number (0) or as a whole
    // number (1). Whole-number parameters thus also receive "NaN" and "1e30".
    const std::vector<PackageEffect> effects = {
        {"4_0_3", {{"_Mode", 1, value}, {"_Intensity", 0, value}}},
        {"4_4_2", {{"_Rank", 1, value}, {"_Quality", 1, value}, {"_BlurSigma", 0, value}}},
        {"1_6_2", {{"_WaveHeight", 0, value}, {"_WaveWidth", 0, value}, {"_Direction", 0, value}}},
        {"4_2_0", {{"_Radius", 1, value}, {"_Amount", 1, value}, {"_Threshold", 1, value}}},
        {"4_2_3", {{"_Radius", 1, value}, {"_Amount", 1, value}}},
        {"1_44_0", {{"_Amount", 1, value}, {"_Radius", 0, value}, {"_Scale", 0, value}, {"_Seed", 1, value}}},
        {"1_49_0", {{"_ScaleX", 1, value}, {"_ScaleY", 1, value}}},
    };
    std::vector<std::vector<PackageEffect>> packages;
    // Keeps an effect when "its key starts with 4" and "blurs are wanted" agree. For Blurs, 4_2_0
    // gives true == true and stays, while 1_6_2 gives false == true and goes; for Distortions it
    // is the reverse. A new blur whose key does not start with 4 would be counted as a distortion.
    // Each effect kept becomes a package of its own, and so gets its own photo.
    for (const PackageEffect& e : effects)
        if (which == Effects::All || (e.key[0] == '4') == (which == Effects::Blurs)) packages.push_back({e});
    return packages;
}

}  // namespace
}  // namespace media_particle_effect_cases

namespace orvik::testing_support::hostile {

// Each entry gives a short name, the behaviour it guards against, a function that writes the
// project into `dir`, and the texts expected in the errors. An empty list of texts means that no
// particular message is asked for. The writers are stored here and run later, so they must not
// refer to locals of this function.
std::vector<HostileCase> MediaParticleAndEffectCases() {
    using namespace media_particle_effect_cases;
    using Edit = std::function<void(nlohmann::ordered_json&)>;
    return {
        {"photos-8192-times-16", "16 photos of 8192x8192 (4 MB of files) held 8.8 GB decoded",
         [](const std::filesystem::path& dir) {
             // Same order as in WritePackages: an empty project first, then pictures and layer
             // files, then the project again with its children.
             WriteProject(dir, nlohmann::ordered_json::array());
             // One picture is 8192 * 8192 = 67,108,864 pixels, so two come to 134,217,728, exactly
             // the budget, and a third goes over it.
             WriteSolidPng(dir / "assets/big-0.png", 8192);
             nlohmann::ordered_json children = nlohmann::ordered_json::array();
             for (int i = 0; i < 16; ++i) {
                 const std::string name = "assets/big-" + std::to_string(i) + ".png";
                 // The picture is encoded once and copied 15 times. Index 0 is skipped because
                 // copy_file reports an error when source and target are the same file. It also
                 // fails if the target exists, so the case needs a fresh folder.
                 if (i > 0) std::filesystem::copy_file(dir / "assets/big-0.png", dir / name);
                 children.push_back(Photo(dir, "photo-" + std::to_string(i), name));
             }
             WriteProject(dir, children);
         },
         // Two fit the budget; the rest are refused before decoding. (First: every later case
         // draws photos, which the next engine must load with the whole budget again.)
         {"layer 'photo-15': the image is 8192x8192 (held at 67108864 pixels)",
          "more than the project's budget of 134217728 decoded pixels"}},
        {"layers-without-json-1000", "1,000 layers without their layer JSON took 45 s to load and draw",
         [](const std::filesystem::path& dir) { WriteLayersWithoutJson(dir, 1000); },
         {"guid:photo-999 "}},
        {"layers-without-json-2000", "2,000 layers without their layer JSON took 100 s to load and draw",
         [](const std::filesystem::path& dir) { WriteLayersWithoutJson(dir, 2000); },
         {"guid:photo-1999 "}},
        {"particle-texture-outside", "a particle texture path missing in the project was looked up under the engine's "
                                     "streaming assets with \"..\", so a PNG anywhere became the sprite",
         [](const std::filesystem::path& dir) {
             // A missing file through the streaming-assets prefix, and a PNG outside the project
             // (the example's own) reached the same way.
             const std::string up = "assets://../../../../../../../../../../../..";
             // An absolute path, so it starts with "/" and can be appended directly to the run of
             // ".." in `up`. Going up from the root stays at the root, so the run may be longer
             // than the real depth of the folder it starts from.
             const std::string outside = (std::filesystem::path(ORVIK_SOURCE_DIR) / "examples/project/assets/spark.png").string();
             // Two layers for two outcomes of the lookup: particles-0 names a file that does not
             // exist, particles-1 one that does. Both must be refused for the form of the name, so
             // the reason may not depend on whether the file is there.
             WriteParticles(dir, {Edit([up](nlohmann::ordered_json& l) {
                                      SetParameter(l, "PARTICLE_STYLE_TEXTURE", 200, up + "/no-such-sprite.png");
                                  }),
                                  Edit([up, outside](nlohmann::ordered_json& l) {
                                      SetParameter(l, "PARTICLE_STYLE_TEXTURE", 200, up + outside);
                                  })});
         },
         // (the host cuts the middle out of a long engine error: each layer and the reason)
         {"[ParticleLayer] layer 'particles-0' draws nothing: [ZRParticleWrapper] particle layer 'particles-0': "
          "\"PARTICLE_STYLE_TEXTURE\" names 'assets://../../",
          "[ParticleLayer] layer 'particles-1' draws nothing: [ZRParticleWrapper] particle layer 'particles-1': "
          "\"PARTICLE_STYLE_TEXTURE\" names 'assets://../../",
          "resource name of the engine's streaming assets (a relative name without \"..\")"}},
        {"particle-burst-2e9", "a burst of 2e9 listed one pending emission per particle (4.2 GB, then bad_alloc)",
         [](const std::filesystem::path& dir) {
             // 2,000,000,000 still fits a signed 32-bit integer (at most 2,147,483,647), so the
             // count is a large but representable number, not one that fails to parse.
             WriteParticles(dir, {Edit([](nlohmann::ordered_json& l) {
                 SetParameter(l, "PARTICLE_EMIT_BURST_COUNT", 200, ParticleConstant("2000000000"));
             })});
         },
         {}},
        {"particle-rate-1e9", "a rate of 1e9 per second listed every emission of a step first (5 frames > 35 s)",
         [](const std::filesystem::path& dir) {
             // Unlike a burst, a rate adds particles as time passes, so this project gets a
             // duration of 0.5 in place of the default 0.2.
             WriteParticles(dir, {Edit([](nlohmann::ordered_json& l) {
                 SetParameter(l, "PARTICLE_EMIT_RATE", 200, ParticleConstant("1000000000"));
             })}, 0.5);
         },
         {},
         5},
        {"particle-sheet-huge-nan", "sheet descriptions of 1e9 x 1e9, 1e30 and NaN overflowed the tile product "
                                    "and reached int conversions",
         [](const std::filesystem::path& dir) {
             // Three different ways to go wrong, one per layer. Each 1e9 fits a 32-bit integer but
             // their product, 1e18, does not; 1e30 does not fit on its own; NaN already fails as
             // JSON. The first two are caught by the limit of 1024 per side, the third by the
             // parser, hence the different texts.
             WriteParticles(dir, {SheetDescription("1e9", "1e9"), SheetDescription("1e30", "2"),
                                  SheetDescription("NaN", "2")});
         },
         {"\"PARTICLE_STYLE_DESC\" (1E+09, 1E+09): must be finite tile counts of at most 1024 per side",
          "\"PARTICLE_STYLE_DESC\" (1E+30, 2): must be finite tile counts of at most 1024 per side",
          "name:PARTICLE_STYLE_DESC value:{\"x\":NaN,\"y\":2} type:Vector2. 错误信息：parameter PARTICLE_STYLE_DESC value: the text is not valid JSON"}},
        {"video-description-unusable", "video descriptions of frame rate 0, size 0x0 and a negative duration drew "
                                       "nothing and said nothing",
         [](const std::filesystem::path& dir) {
             WriteProject(dir, nlohmann::ordered_json::array());
             CopyExampleAsset(dir, "clip.mp4");
             // Each of the first three videos breaks one field and keeps the rest of the example's
             // description, so each error can be traced to that field. The fourth has an edit that
             // does nothing and stands for a usable description; no error text is expected for it.
             nlohmann::ordered_json children = nlohmann::ordered_json::array(
                 {Video(dir, "video-rate-0", [](nlohmann::ordered_json& d) { d["frameRate"] = 0.0; }),
                  Video(dir, "video-size-0", [](nlohmann::ordered_json& d) { d["frameSize"] = {{"x", 0}, {"y", 0}}; }),
                  Video(dir, "video-duration-negative", [](nlohmann::ordered_json& d) { d["duration"] = -2.0; }),
                  Video(dir, "video-sound", [](nlohmann::ordered_json&) {})});
             WriteProject(dir, children);
         },
         {"layer 'video-rate-0': the video description is refused, nothing is drawn: \"frameRate\" is 0, it must be above 0",
          "layer 'video-size-0': the video description is refused, nothing is drawn: \"frameSize\" is 0x0, both sides must be above 0",
          "layer 'video-duration-negative': the video description is refused, nothing is drawn: \"duration\" is -2 seconds, it must be above 0"}},
        {"package-loops-huge-blurs", "loop counts and radii of a package were used as given (> 30 s for a 16x16 photo)",
         [](const std::filesystem::path& dir) {
             // The braces nest as packages, effects, parameters: this is one package with three
             // effects, so all of them run on the single photo-0. NumbersAt instead spreads its
             // effects over one photo each.
             WritePackages(dir, {{{"4_0_4", {{"_Iterations", 1, "1000000000"}, {"_BlurSize", 1, "1000000000"}}},
                                  {"4_4_2", {{"_Rank", 1, "1000000000"}, {"_Quality", 1, "1000000000"}}},
                                  {"4_2_0", {{"_Radius", 1, "1000000000"}}}}});
         },
         {}},
        {"package-loops-huge-distortions", "loop counts of a package were used as given (> 30 s for a 16x16 photo)",
         [](const std::filesystem::path& dir) {
             // Again one package on one photo. The text expected below concerns 1_49_0, whose
             // _ScaleX must be at most 256; for the _Amount of 1_44_0 no message is asked for.
             WritePackages(dir, {{{"1_44_0", {{"_Amount", 1, "1000000000"}}},
                                  {"1_49_0", {{"_ScaleX", 1, "1000000000"}, {"_ScaleY", 1, "1000000000"}}}}});
         },
         {"[外部设置参数错误] _ScaleX 参数必须 <= 256，现在它的值是：1000000"}},
        {"package-input-tex-number", "4_0_4's _InputTex given as a number crashed on a null texture",
         [](const std::filesystem::path& dir) { WritePackages(dir, {{{"4_0_4", {{"_InputTex", 0, "3"}}}}}); },
         {"key=4_0_4 paramKey=_InputTex: an image parameter was given paramType=Double paramValue=3"}},
        {"package-numbers-nan", "NaN for loop counts and radii reached integer arithmetic",
         [](const std::filesystem::path& dir) { WritePackages(dir, NumbersAt("NaN")); },
         {"key=4_0_3 paramKey=_Mode paramValue=NaN: the value is not a finite number",
          "key=4_4_2 paramKey=_Rank paramValue=NaN: the value is not a finite number",
          "key=1_6_2 paramKey=_WaveHeight paramValue=NaN: the value is not a finite number",
          "key=4_2_0 paramKey=_Radius paramValue=NaN: the value is not a finite number",
          "key=4_2_3 paramKey=_Radius paramValue=NaN: the value is not a finite number",
          "key=1_44_0 paramKey=_Amount paramValue=NaN: the value is not a finite number",
          "key=1_49_0 paramKey=_ScaleX paramValue=NaN: the value is not a finite number"}},
        // Held to +-1e6 (and loop counts to ten times their slider): the blurs clamp silently.
        {"package-numbers-1e30-blurs", "1e30 for loop counts and radii reached integer arithmetic",
         [](const std::filesystem::path& dir) { WritePackages(dir, NumbersAt("1e30", Effects::Blurs)); },
         {}},
        {"package-numbers-1e30-distortions", "1e30 for sizes reached integer arithmetic (1_49_0 asked for 80 GB)",
         [](const std::filesystem::path& dir) { WritePackages(dir, NumbersAt("1e30", Effects::Distortions)); },
         {"[外部设置参数错误] _ScaleX 参数必须 <= 256，现在它的值是：1000000"}},
        {"package-numbers-int-min", "-2147483648 for loop counts and radii overflowed integer arithmetic (1_6_2 made "
                                    "a canvas of negative size and failed the frame)",
         [](const std::filesystem::path& dir) { WritePackages(dir, NumbersAt("-2147483648")); },
         {"[外部设置参数错误] _ScaleX 参数必须 > 1，现在它的值是：-1000000"}},
    };
}

}  // namespace orvik::testing_support::hostile
