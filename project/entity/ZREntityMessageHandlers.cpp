/*
 * Turns the argument text of the host's messages into calls on the resolver. Each edit handler
 * works in two passes: it first reads the whole text into plain items, then awaits the resolver's
 * edits one after another. The parsed JSON lives in an inner block, so it is gone before the first
 * wait. LoadEntity alone takes the resolver slot by reference, because it replaces what is in it;
 * the edits take their own shared pointer.
 */
#include "project/entity/ZREntityMessageHandlers.h"

#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Wraps the library's parse errors in std::invalid_argument with the message name in front. The
// depth error is thrown as that type already, so it passes the catch below unchanged.
Json ParseArgs(const std::string& args, const char* message) {
    constexpr int kMaxJsonDepth = OrvikEntity::kMaxJsonDepth;
    const auto limitDepth = [message](int depth, Json::parse_event_t event, Json&) {
        // The outermost container is reported with depth 0. With a limit of 3, three nested arrays
        // (depths 0, 1, 2) would pass and the start of a fourth would throw, before the parser
        // goes any deeper.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth) {
            throw std::invalid_argument(std::string(message) + ": the argument nests too deeply");
        }
        // True keeps the parsed value; false would drop it from the result.
        return true;
    };
    try {
        return Json::parse(args, limitDepth);
    } catch (const Json::exception& e) {
        throw std::invalid_argument(std::string(message) + ": the argument is not valid JSON: " + e.what());
    }
}

// The reference owns nothing. It stays valid across the callers' waits because each holds its
// shared pointer as a by-value parameter in its coroutine frame, even if LoadEntity changes the
// slot meanwhile.
ZREntityResolver& RequireProject(const std::shared_ptr<ZREntityResolver>& resolver, const char* message) {
    if (!resolver) throw std::logic_error(std::string(message) + ": no project is loaded");
    return *resolver;
}

// An optional array argument: none for null.
const Json* ArrayArgument(const Json& json, const char* message) {
    if (json.is_null()) return nullptr;
    if (!json.is_array()) throw std::invalid_argument(std::string(message) + ": the argument must be a JSON array");
    // Points into the caller's json and must not outlive it.
    return &json;
}

// A missing key and an explicit null both give the fallback; a value of the wrong type throws,
// naming the item and the key.
template <class T>
T Get(const Json& object, const char* key, T fallback, const char* message, std::size_t item) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    try {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            // Without this test the library would convert a fraction silently: 1.5 would become 1.
            if (!it->is_number_integer()) throw std::invalid_argument("not an integer");
            const auto v = it->get<std::int64_t>();
            // Read as 64 bits first so that the range can be tested: 3000000000 is refused here,
            // where a direct narrowing would turn it into a negative number.
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
                throw std::invalid_argument("out of the 32-bit range");
            }
            return static_cast<std::int32_t>(v);
        } else {
            return it->get<T>();
        }
    } catch (const std::exception& e) {
        throw std::invalid_argument(std::string(message) + ": item " + std::to_string(item) + ": \"" + key +
                                    "\" has the wrong type (" + e.what() + ")");
    }
}

OrvikEntityPtr EntityOf(const Json& object, const char* message, std::size_t item) {
    auto it = object.find("entity");
    if (it == object.end() || it->is_null()) {
        throw std::invalid_argument(std::string(message) + ": item " + std::to_string(item) + " has no \"entity\"");
    }
    auto entity = OrvikEntity::FromJson(*it);
    // Checked while the message is still being read, so a bad tree in the last item stops the
    // message before the first item is applied.
    ZREntityResolver::ValidateProjectTree(*entity);
    return entity;
}

// The by-value parameter keeps the old resolver alive in this coroutine's frame until its clean-up
// has ended, though the slot no longer holds it.
orvik::Task<void> CleanupDetached(std::shared_ptr<ZREntityResolver> old) { co_await old->Cleanup(); }

}  // namespace

namespace ZREntityMessageHandlers {

orvik::Task<std::string> LoadEntity(std::shared_ptr<ZREntityResolver>& resolver, std::string args) {
    OrvikEntityPtr root;
    bool preloadAllLayer = false;
    {
        const Json json = ParseArgs(args, "LoadEntity");
        if (!json.is_object()) throw std::invalid_argument("LoadEntity: the argument must be a JSON object");
        preloadAllLayer = Get<bool>(json, "preloadAllLayer", false, "LoadEntity", 0);
        auto it = json.find("entityData");
        if (it == json.end() || !it->is_string()) {
            throw std::invalid_argument("LoadEntity: \"entityData\" must be the entity JSON as a string");
        }
        // The tree is JSON text inside a JSON string, so it is parsed a second time here; the
        // depth limit in ParseArgs saw it as one string.
        root = OrvikEntity::FromJsonText(it->get<std::string>());
    }
    co_await LoadEntity(resolver, std::move(root), preloadAllLayer);
    co_return std::string();
}

orvik::Task<void> LoadEntity(std::shared_ptr<ZREntityResolver>& resolver, OrvikEntityPtr root, bool preloadAllLayer) {
    // The new resolver checks the tree before the old project is touched.
    auto fresh = std::make_shared<ZREntityResolver>(std::move(root));
    // On the first load the slot is empty and there is nothing to clean up.
    if (auto old = std::exchange(resolver, fresh)) CleanupDetached(std::move(old)).Forget();
    // Uses the local pointer, not the slot, which another load may have replaced during the wait.
    if (preloadAllLayer) co_await fresh->PreloadAllLayers();
}

orvik::Task<std::string> UpdateEntity(std::shared_ptr<ZREntityResolver> resolver, std::string args) {
    auto& r = RequireProject(resolver, "UpdateEntity");
    struct Item {
        OrvikEntityPtr entity;
        OrvikEntityUpdateType flags;
    };
    std::vector<Item> items;
    {
        const Json json = ParseArgs(args, "UpdateEntity");
        if (const Json* list = ArrayArgument(json, "UpdateEntity")) {
            items.reserve(list->size());
            for (std::size_t i = 0; i < list->size(); ++i) {
                const Json& item = (*list)[i];
                if (!item.is_object()) throw std::invalid_argument("UpdateEntity: item " + std::to_string(i) + " is not an object");
                // Without "updateType" the flags are 0, which selects no field to copy.
                const auto flags = Get<std::int32_t>(item, "updateType", 0, "UpdateEntity", i);
                items.push_back({EntityOf(item, "UpdateEntity", i), static_cast<OrvikEntityUpdateType>(flags)});
            }
        }
    }
    // The last argument applies the flags to the whole subtree of the item's entity.
    for (auto& item : items) co_await r.UpdateEntity(item.entity, item.flags, true);
    co_return std::string();
}

orvik::Task<std::string> InsertEntity(std::shared_ptr<ZREntityResolver> resolver, std::string args) {
    auto& r = RequireProject(resolver, "InsertEntity");
    struct Item {
        std::string parent;
        OrvikEntityPtr entity;
        std::int32_t index;
        bool isChildEffect;
    };
    std::vector<Item> items;
    {
        const Json json = ParseArgs(args, "InsertEntity");
        if (const Json* list = ArrayArgument(json, "InsertEntity")) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const Json& item = (*list)[i];
                if (!item.is_object()) throw std::invalid_argument("InsertEntity: item " + std::to_string(i) + " is not an object");
                // Without "parentEntity" the guid is empty, which no indexed node has, so the
                // resolver refuses the item. Without "insertIndex" the entity goes to the front of
                // the list.
                items.push_back({Get<std::string>(item, "parentEntity", std::string(), "InsertEntity", i),
                                 EntityOf(item, "InsertEntity", i),
                                 Get<std::int32_t>(item, "insertIndex", 0, "InsertEntity", i),
                                 Get<bool>(item, "isChildEffect", false, "InsertEntity", i)});
            }
        }
    }
    // The parent is looked up when the item's turn comes, after the earlier inserts have been
    // indexed, so an item may name a node that an earlier item brought in.
    for (auto& item : items) co_await r.InsertEntity(item.parent, item.entity, item.index, item.isChildEffect);
    co_return std::string();
}

orvik::Task<std::string> DeleteEntity(std::shared_ptr<ZREntityResolver> resolver, std::string args) {
    auto& r = RequireProject(resolver, "DeleteEntity");
    std::vector<std::string> guids;
    {
        const Json json = ParseArgs(args, "DeleteEntity");
        if (const Json* list = ArrayArgument(json, "DeleteEntity")) {
            for (const auto& g : *list) {
                if (!g.is_string()) throw std::invalid_argument("DeleteEntity: every guid must be a string");
                guids.push_back(g.get<std::string>());
            }
        }
    }
    // One call for the whole list means one cache flush and one re-index, however many guids there
    // are. An empty list returns from the resolver without either.
    co_await r.DeleteEntity(std::move(guids));
    co_return std::string();
}

orvik::Task<std::string> UpdateRootEntityForWork(std::shared_ptr<ZREntityResolver> resolver, std::string args) {
    // Answered before the project check, so empty args give "false" even when no project is
    // loaded. The text is the bare guid, not JSON, and is not parsed.
    if (args.empty()) co_return std::string("false");
    auto& r = RequireProject(resolver, "UpdateRootEntityForWork");
    const bool changed = co_await r.UpdateRootEntityForWork(args);
    co_return std::string(changed ? "true" : "false");
}

std::string GetEngineCachedEntityData(const ZREntityResolver* resolver) {
    // The text null is itself valid JSON, so the host can parse the answer in either case.
    if (!resolver || !resolver->LoadedMainEntity()) return "null";
    return resolver->LoadedMainEntity()->ToJsonText();
}

}  // namespace ZREntityMessageHandlers
