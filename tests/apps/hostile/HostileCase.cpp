/*
 * Builds small project folders out of the bundled example project. A case typically takes copies
 * of example records, alters their parameters, then writes them back as layer files and as the
 * children of a new project.json. Missing example files, entities or parameters throw, so a
 * changed example stops a case instead of quietly weakening it.
 */
#include "HostileCase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace hostile_case {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const fs::path kExample = fs::path(ORVIK_SOURCE_DIR) / "examples/project";

// Depth-first search that tries a node before its children, and child entities before child
// effects; the first match wins. The pointer leads into the given tree, so that tree must outlive
// it. A child list that is absent or null is skipped.
const ordered_json* FindEntity(const ordered_json& node, const std::string& guid) {
    if (node.value("guid", std::string()) == guid) return &node;
    for (const char* list : {"childEntities", "childEffects"})
        if (node.contains(list) && node[list].is_array())
            for (const ordered_json& child : node[list])
                if (const ordered_json* found = FindEntity(child, guid)) return found;
    return nullptr;
}

}  // namespace
}  // namespace hostile_case

namespace orvik::testing_support::hostile {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using hostile_case::FindEntity;
using hostile_case::kExample;

ordered_json ExampleJson(const std::string& relative) {
    std::ifstream in(kExample / relative);
    if (!in) throw std::runtime_error("no example file " + (kExample / relative).string());
    return ordered_json::parse(in);
}

ordered_json ExampleEntity(const std::string& guid) {
    // Parsed on the first call and kept for later ones. Callers get a copy, so their edits never
    // reach this shared tree.
    static const ordered_json project = ExampleJson("project.json");
    const ordered_json* found = FindEntity(project["root"], guid);
    if (!found) throw std::runtime_error("the example project has no entity '" + guid + "'");
    return *found;
}

void WriteJson(const fs::path& file, const ordered_json& value) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << value.dump(1);
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void CopyExampleAsset(const fs::path& projectDir, const std::string& name) {
    // The name may contain subfolders, or be a folder itself, which is then copied with its
    // contents over files already there.
    fs::create_directories((projectDir / "assets" / name).parent_path());
    fs::copy(kExample / "assets" / name, projectDir / "assets" / name,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void WriteProject(const fs::path& projectDir, const ordered_json& children, double duration) {
    fs::create_directories(projectDir / "layers");
    fs::create_directories(projectDir / "assets");
    // Read afresh on each call because the duration and children are replaced in place; other
    // fields keep the example's values.
    ordered_json project = ExampleJson("project.json");
    project["duration"] = duration;
    project["root"]["childEntities"] = children;
    WriteJson(projectDir / "project.json", project);
}

// Returns a reference into the record, so assigning to it edits the record itself. Don't hold it
// while adding or removing parameters, which can move the elements.
ordered_json& Parameter(ordered_json& record, const std::string& name) {
    for (ordered_json& p : record.at("parameters"))
        if (p.value("name", std::string()) == name) return p;
    throw std::runtime_error("the record '" + record.value("guid", std::string("?")) + "' has no parameter '" +
                             name + "'");
}

}  // namespace orvik::testing_support::hostile
