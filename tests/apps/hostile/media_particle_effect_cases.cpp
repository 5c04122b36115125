// Hostile photos, video descriptions, particle layers, effect parameters and layers the host gives
// no JSON for (see HostileCase.h).
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostileCase.h"

namespace media_particle_effect_cases {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using namespace orvik::testing_support::hostile;

// `count` photo layers of the example's first photo whose layer JSON is missing.
void WriteLayersWithoutJson(const fs::path& dir, int count) {
    ordered_json children = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        ordered_json photo = ExampleEntity("photo-backdrop");
        photo["guid"] = "photo-" + std::to_string(i);
        children.push_back(photo);
    }
    WriteProject(dir, children);
}

}  // namespace
}  // namespace media_particle_effect_cases

namespace orvik::testing_support::hostile {

std::vector<HostileCase> MediaParticleAndEffectCases() {
    using namespace media_particle_effect_cases;
    return {
        {"layers-without-json-1000", "1,000 layers without their layer JSON took 45 s to load and draw",
         [](const std::filesystem::path& dir) { WriteLayersWithoutJson(dir, 1000); },
         {"guid:photo-999 "}},
    };
}

}  // namespace orvik::testing_support::hostile
