/*
 * Turns project trees into JSON text and back, tears them down, and tests whether a node is due at
 * a given time. FromJsonText parses under a nesting cap and hands the document to FromJson, which
 * checks the JSON kinds and fails with a message that locates the node. ToJsonText writes the tree
 * through the small Write helpers. Reader, writer and destructor walk the tree with an explicit
 * stack, so depth costs heap memory instead of call frames.
 */
#include "project/entity/OrvikEntity.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Moves the children out and leaves the list without a value, so the former holder no longer owns
// them. Null slots are dropped, which lets the destructor dereference each entry it pops.
void TakeChildren(std::optional<OrvikEntityList>& list, std::vector<OrvikEntityPtr>& out) {
    if (!list) return;
    for (auto& child : *list) {
        if (child) out.push_back(std::move(child));
    }
    list.reset();
}

// Where a node sits, for error texts: "the root node" or "childEntities[2] of node \"g\"".
struct NodePlace {
    const OrvikEntity* parent = nullptr;
    const char* listKey = nullptr;
    std::size_t index = 0;

    // Node "a" in slot 2 under "g" gives: node "a" (childEntities[2] of node "g"). FromJson passes
    // no node until the guid is read, and the text is then the place alone. The parent's guid is
    // known by then, because a node is read before its children are queued.
    std::string Describe(const OrvikEntity* node) const {
        std::string text;
        if (node && !node->guid.empty()) text = "node \"" + node->guid + "\" (";
        if (!parent) {
            text += "the root node";
        } else {
            text += std::string(listKey) + "[" + std::to_string(index) + "] of node \"" + parent->guid + "\"";
        }
        if (node && !node->guid.empty()) text += ")";
        return text;
    }
};

[[noreturn]] void Fail(const NodePlace& place, const OrvikEntity* node, const std::string& what) {
    throw std::invalid_argument("OrvikEntity: " + place.Describe(node) + ": " + what);
}

std::string KindOf(const Json& v) { return std::string(v.type_name()); }

// Treats a null value like an absent key, so the readers below apply one default to both. The
// pointer refers into the object and is valid only while that lives unchanged.
const Json* Field(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

bool ReadBool(const Json& object, const char* key, const NodePlace& place, const OrvikEntity* node) {
    const Json* v = Field(object, key);
    if (!v) return false;
    if (!v->is_boolean()) Fail(place, node, std::string("\"") + key + "\" must be a boolean, found " + KindOf(*v));
    return v->get<bool>();
}

double ReadNumber(const Json& object, const char* key, const NodePlace& place, const OrvikEntity* node) {
    const Json* v = Field(object, key);
    if (!v) return 0.0;
    if (!v->is_number()) Fail(place, node, std::string("\"") + key + "\" must be a number, found " + KindOf(*v));
    return v->get<double>();
}

ZRRenderLayerType ReadType(const Json& object, const NodePlace& place, const OrvikEntity* node) {
    const Json* v = Field(object, "type");
    if (!v) return ZRRenderLayerType::Root;
    std::int64_t value = 0;
    if (v->is_number_integer()) {
        // Tested before the signed conversion, which would turn 18446744073709551615 into -1 and
        // slip past the upper limit.
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
            Fail(place, node, "\"type\" " + v->dump() + " names no layer type");
        }
        value = v->get<std::int64_t>();
    } else if (v->is_number_float()) {
        const double d = v->get<double>();
        // 2.0 passes as 2, while 2.5 fails the floor test. The negated equality also refuses NaN,
        // and the magnitude limit keeps infinity and huge values away from the integer cast.
        if (!(std::floor(d) == d) || std::fabs(d) > 2147483647.0) {
            Fail(place, node, "\"type\" must be an integer, found " + v->dump());
        }
        value = static_cast<std::int64_t>(d);
    } else {
        Fail(place, node, "\"type\" must be a number, found " + KindOf(*v));
    }
    // The range test has to come before the narrowing: -4294967296 would otherwise wrap to 0 and
    // be looked up as that type.
    if (value < INT32_MIN || value > INT32_MAX || !ZRRenderLayerTypeIsDefined(static_cast<std::int32_t>(value))) {
        Fail(place, node, "\"type\" " + std::to_string(value) + " names no layer type");
    }
    return static_cast<ZRRenderLayerType>(value);
}

// The library dumps NaN and infinity as null, which ReadNumber takes back as 0.0.
void WriteDouble(std::string& out, double value) { out += Json(value).dump(); }
void WriteText(std::string& out, const std::string& value) {
    // Invalid UTF-8 is written as the replacement character. The library's default handler would
    // throw, and one bad text would stop the whole tree from being written.
    out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}
void WriteOptionalText(std::string& out, const std::optional<std::string>& value) {
    if (value) {
        WriteText(out, *value);
    } else {
        out += "null";
    }
}

void WriteParameters(std::string& out, const std::shared_ptr<OrvikParameterList>& parameters) {
    if (!parameters) {
        out += "null";
        return;
    }
    out += '[';
    bool first = true;
    for (const auto& p : *parameters) {
        if (!first) out += ',';
        first = false;
        out += "{\"name\":";
        WriteText(out, p.name);
        out += ",\"valueType\":";
        out += std::to_string(static_cast<std::int32_t>(p.valueType));
        out += ",\"value\":";
        WriteOptionalText(out, p.value);
        out += ",\"curve\":";
        WriteOptionalText(out, p.curve);
        out += '}';
    }
    out += ']';
}

// Everything of a node before "childEntities", ending with the comma before that key.
void WriteHead(std::string& out, const OrvikEntity& e) {
    out += "{\"guid\":";
    WriteText(out, e.guid);
    out += ",\"type\":";
    out += std::to_string(static_cast<std::int32_t>(e.type));
    out += ",\"enable\":";
    out += e.enable ? "true" : "false";
    out += ",\"enable3D\":";
    out += e.enable3D ? "true" : "false";
    out += ",\"bind\":";
    WriteOptionalText(out, e.bind);
    out += ",\"start\":";
    WriteDouble(out, e.start);
    out += ",\"duration\":";
    WriteDouble(out, e.duration);
    out += ",\"parameters\":";
    WriteParameters(out, e.parameters);
}

}  // namespace

OrvikEntity::~OrvikEntity() {
    // Tear a deep subtree down one node at a time: a node whose last owner is this walk loses its
    // lists here, so its own destructor has nothing left to recurse into.
    std::vector<OrvikEntityPtr> pending;
    TakeChildren(childEntities, pending);
    TakeChildren(childEffects, pending);
    while (!pending.empty()) {
        OrvikEntityPtr node = std::move(pending.back());
        pending.pop_back();
        // A count of 1 means this walk is the sole owner: the node dies at the end of this pass,
        // so its children must be queued first. A node that is also held elsewhere keeps its
        // subtree intact.
        if (node.use_count() == 1) {
            TakeChildren(node->childEntities, pending);
            TakeChildren(node->childEffects, pending);
        }
    }
}

std::string OrvikEntity::ToString() const {
    return "OrvikEntity[guid:" + guid + " type:" + ZRRenderLayerTypeText(type) + "]";
}

OrvikEntityPtr OrvikEntity::FromJson(const nlohmann::json& json) {
    struct Pending {
        const Json* json;
        OrvikEntity* node;
        int depth;
        NodePlace place;
    };
    auto root = std::make_shared<OrvikEntity>();
    std::vector<Pending> stack;
    stack.push_back({&json, root.get(), 1, {}});

    while (!stack.empty()) {
        // Copied, because the pop and the later pushes would leave a reference dangling.
        const Pending item = stack.back();
        stack.pop_back();
        const Json& j = *item.json;
        OrvikEntity& node = *item.node;
        if (!j.is_object()) Fail(item.place, nullptr, "expected a JSON object, found " + KindOf(j));

        const Json* guid = Field(j, "guid");
        if (!guid) Fail(item.place, nullptr, "\"guid\" is missing");
        if (!guid->is_string()) Fail(item.place, nullptr, "\"guid\" must be a string, found " + KindOf(*guid));
        node.guid = guid->get<std::string>();
        if (node.guid.empty()) Fail(item.place, nullptr, "\"guid\" is empty");

        node.type = ReadType(j, item.place, &node);
        node.enable = ReadBool(j, "enable", item.place, &node);
        node.enable3D = ReadBool(j, "enable3D", item.place, &node);
        if (const Json* bind = Field(j, "bind")) {
            if (!bind->is_string()) Fail(item.place, &node, "\"bind\" must be a string or null, found " + KindOf(*bind));
            node.bind = bind->get<std::string>();
        }
        node.start = ReadNumber(j, "start", item.place, &node);
        node.duration = ReadNumber(j, "duration", item.place, &node);
        if (const Json* params = Field(j, "parameters")) {
            if (!params->is_array()) {
                Fail(item.place, &node, "\"parameters\" must be an array or null, found " + KindOf(*params));
            }
            auto list = std::make_shared<OrvikParameterList>();
            list->reserve(params->size());
            for (std::size_t i = 0; i < params->size(); ++i) {
                try {
                    list->push_back(OrvikParameterWire::FromJson((*params)[i]));
                } catch (const std::exception& e) {
                    Fail(item.place, &node, "\"parameters\"[" + std::to_string(i) + "]: " + e.what());
                }
            }
            node.parameters = std::move(list);
        }

        // Children are pushed last first, so they are read in list order.
        for (const char* key : {"childEffects", "childEntities"}) {
            const Json* children = Field(j, key);
            if (!children) continue;
            if (!children->is_array()) {
                Fail(item.place, &node, std::string("\"") + key + "\" must be an array or null, found " + KindOf(*children));
            }
            // The root has depth 1, so a node at depth 1000 is still accepted as long as its child
            // lists are absent or empty.
            if (!children->empty() && item.depth >= kMaxTreeDepth) {
                Fail(item.place, &node, "the tree nests deeper than " + std::to_string(kMaxTreeDepth) + " levels");
            }
            auto& list = std::string_view(key) == "childEffects" ? node.childEffects : node.childEntities;
            list.emplace();
            list->reserve(children->size());
            // The nodes exist before they are filled, because the stack holds plain pointers to
            // them. Those stay valid since the lists own the nodes through shared pointers, and if
            // a later node fails, root releases the partial tree.
            for (std::size_t i = 0; i < children->size(); ++i) list->push_back(std::make_shared<OrvikEntity>());
            // Effects are pushed before entities, so the entity subtrees are read completely
            // before the first effect.
            for (std::size_t i = children->size(); i-- > 0;) {
                stack.push_back({&(*children)[i], (*list)[i].get(), item.depth + 1, NodePlace{&node, key, i}});
            }
        }
    }
    return root;
}

OrvikEntityPtr OrvikEntity::FromJsonText(std::string_view text) {
    // Anything deeper than a tree the model accepts is refused while parsing, before a document
    // is built.
    const auto limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        // The parser counts the outermost container as depth 0, so with the cap at 2 * 1000 + 8 =
        // 2008 the first level refused is the 2009th.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth) {
            throw std::invalid_argument("OrvikEntity: the entity JSON nests deeper than " +
                                        std::to_string(kMaxTreeDepth) + " node levels");
        }
        return true;
    };
    Json json;
    try {
        json = Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::exception& e) {
        // Only the library's own errors are reworded. The std::invalid_argument from limitDepth is
        // not a Json::exception and passes through unchanged.
        throw std::invalid_argument(std::string("OrvikEntity: the entity text is not valid JSON: ") + e.what());
    }
    return FromJson(json);
}

std::string OrvikEntity::ToJsonText() const {
    // 0: "childEntities" comes next, 1: "childEffects" comes next, 2: close the node.
    struct Frame {
        const OrvikEntity* node;
        int list;
        std::size_t next;
    };
    std::string out;
    std::vector<Frame> stack;
    WriteHead(out, *this);
    stack.push_back({this, 0, 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.list == 2) {
            out += '}';
            stack.pop_back();
            continue;
        }
        const auto& list = f.list == 0 ? f.node->childEntities : f.node->childEffects;
        // next is 0 only on the first visit to a list, so the key and the opening bracket are
        // written once. The key text brings its own leading comma, because WriteHead stops right
        // after the parameters value.
        if (f.next == 0) out += f.list == 0 ? ",\"childEntities\":" : ",\"childEffects\":";
        if (!list) {
            out += "null";
            ++f.list;
            continue;
        }
        if (f.next == 0) out += '[';
        // Null slots cannot come from the reader; an edit that left one writes null.
        while (f.next < list->size() && !(*list)[f.next]) {
            if (f.next > 0) out += ',';
            out += "null";
            ++f.next;
        }
        // For a list of A and a null slot, the first visit opens the bracket and descends into A
        // with next at 1. The second writes the comma and null, reaches 2 and closes the bracket.
        if (f.next == list->size()) {
            out += ']';
            ++f.list;
            f.next = 0;
            continue;
        }
        const OrvikEntity* child = (*list)[f.next].get();
        if (f.next > 0) out += ',';
        // Advanced before the push below, which may reallocate the stack and invalidate f. On
        // return the frame goes on with the following slot.
        ++f.next;
        WriteHead(out, *child);
        stack.push_back({child, 0, 0});
    }
    return out;
}

namespace OrvikEntityExtension {

bool CheckIfInRenderTime(const OrvikEntity& entity, double mainTime, double inverseFrameRate) noexcept {
    const double t = mainTime - entity.timeLineStart;
    // With a duration of 2.0 and an inverse frame rate of 0.04 the end bound is 1.98: t = 1.96 is
    // in, and 2.0 is out even if rounding puts it slightly lower. The small negative start bound
    // likewise keeps a first frame whose t falls just under 0. The test relies on timeLineStart
    // being set beforehand, since the parent-relative start is not used here.
    return t >= -0.0016666666666666668 && t < entity.duration - 0.5 * inverseFrameRate;
}

}  // namespace OrvikEntityExtension
