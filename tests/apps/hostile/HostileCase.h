#pragma once
// Careless or hostile projects, each a small project folder written by code (its large files are
// generated, not stored), rendered with `orvik render` over the real engine. Each one once took
// unbounded time or memory, crashed, read outside its folder or failed silently; now it must end
// with every frame written, each refusal named on stderr, and the frames after the refused input
// still rendering (or, where the host refuses a project file, with the reason before any frame).
//
// hostile_cases_test.cpp renders every case in the test trees (the sanitizer tree included);
// bench/hostile_cases.py runs each case in a process of its own and reports its wall time and peak
// memory against the bounds the engine keeps (5 s, 1 GiB).
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvik::testing_support::hostile {

struct HostileCase {
    std::string name;  // lower case words joined by '-', unique: the folder and the test's name
    std::string what;  // one line: the input, and what it once did
    // Writes project.json, layers/ and assets/ into `projectDir` (created, empty).
    std::function<void(const std::filesystem::path& projectDir)> write;
    // Texts that stderr of the render must hold, each on some line (an engine error or a host
    // warning); none: the input is in range (after clamping) and renders without an engine error.
    std::vector<std::string> expected;
    // Frames the project's duration and rate make; every one is written at the render size.
    int frames = 2;
    // The exit code of the render: 1 where the host refuses a project file and ends the job with
    // the reason before any frame (then no frame is written).
    int exitCode = 0;
};

// Test names and failure messages show a case by its name.
inline void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Text layers, fonts, emoji folders, vector shapes and 3D text.
std::vector<HostileCase> TextAndShapeCases();
// Photos, video descriptions, particle layers, effect parameters and layers without their JSON.
std::vector<HostileCase> MediaParticleAndEffectCases();

inline std::vector<HostileCase> AllHostileCases() {
    std::vector<HostileCase> all = TextAndShapeCases();
    for (HostileCase& c : MediaParticleAndEffectCases()) all.push_back(std::move(c));
    return all;
}

// ---- Building blocks, from the bundled example project (examples/project) ----

// The example project's file at `relative` (e.g. "layers/text-title.json"), parsed.
nlohmann::ordered_json ExampleJson(const std::string& relative);
// The entity record `guid` of the example's tree (a copy); fails the test when there is none.
nlohmann::ordered_json ExampleEntity(const std::string& guid);
void WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& value);
// Copies examples/project/assets/<name> to <projectDir>/assets/<name>.
void CopyExampleAsset(const std::filesystem::path& projectDir, const std::string& name);
// project.json of the example's sizes, rate (10 frames per second) and background, lasting
// `duration` seconds, whose root group holds `children`; creates layers/ and assets/.
void WriteProject(const std::filesystem::path& projectDir, const nlohmann::ordered_json& children,
                  double duration = 0.2);
// The parameter named `name` of a record's "parameters" (an entity or a layer JSON); fails the
// test when there is none.
nlohmann::ordered_json& Parameter(nlohmann::ordered_json& record, const std::string& name);

}  // namespace orvik::testing_support::hostile
