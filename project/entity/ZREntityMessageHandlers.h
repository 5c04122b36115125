#pragma once
// The host's project-tree messages on the entity model, for the dispatcher to call:
// "LoadEntity", "UpdateEntity" / "UpdateEntityRecursively", "InsertEntity", "DeleteEntity",
// "UpdateRootEntityForWork" and GetEngineCachedEntityData.
//
// Each takes the message's argument text and the render engine's resolver slot. Argument texts
// are read completely (every entity of the message validated) before anything changes, so a
// malformed message fails with std::invalid_argument and leaves the loaded project as it was.
// Without a loaded project the edits fail with std::logic_error. Main thread only.
#include <memory>
#include <string>

#include "platform/tasks/Task.h"
#include "project/entity/ZREntityResolver.h"

namespace ZREntityMessageHandlers {

// "LoadEntity" (JSON_LoadEntity: "preloadAllLayer", "entityData" as a string): reads and checks the
// tree, makes a new resolver for it (the old one's clean-up is started and not awaited) and, with
// "preloadAllLayer", loads every layer. Result "".
orvik::Task<std::string> LoadEntity(std::shared_ptr<ZREntityResolver>& resolver, std::string args);
// The same with a tree already read.
orvik::Task<void> LoadEntity(std::shared_ptr<ZREntityResolver>& resolver, OrvikEntityPtr root, bool preloadAllLayer);

// "UpdateEntity" and "UpdateEntityRecursively" (array of {"entity", "updateType"}): every item is
// applied recursively, in order. A null or empty array changes nothing. Result "".
orvik::Task<std::string> UpdateEntity(std::shared_ptr<ZREntityResolver> resolver, std::string args);
// "InsertEntity" (array of {"parentEntity", "entity", "insertIndex", "isChildEffect"}). Result "".
orvik::Task<std::string> InsertEntity(std::shared_ptr<ZREntityResolver> resolver, std::string args);
// "DeleteEntity" (array of guid texts): one delete with all of them. Result "".
orvik::Task<std::string> DeleteEntity(std::shared_ptr<ZREntityResolver> resolver, std::string args);
// "UpdateRootEntityForWork" (a guid text): "true" or "false"; empty args answer "false".
orvik::Task<std::string> UpdateRootEntityForWork(std::shared_ptr<ZREntityResolver> resolver, std::string args);
// GetEngineCachedEntityData: the loaded tree as JSON (ten keys per node, in order); "null"
// without a project.
std::string GetEngineCachedEntityData(const ZREntityResolver* resolver);

}  // namespace ZREntityMessageHandlers
