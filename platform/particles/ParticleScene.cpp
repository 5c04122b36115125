/*
 * Turns the JSON text of a particle effect into a tree of scene objects. A template keeps the text
 * and its source name, and each instantiation parses the text again, fills a fresh tree through
 * tables that map setting names to setters, and then links the particle systems to their
 * transforms and to the force fields in the tree. Reading is strict: an unknown name or a value of
 * the wrong form throws std::invalid_argument with the source and the path of the setting. The
 * linking has to follow the reading, since it needs the complete tree.
 */
#include "platform/particles/ParticleScene.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/Resources.h"

namespace orvik::particles {

namespace {

using Json = nlohmann::json;

// Converts JSON values to engine types and checks their form first. The functions take a path
// called where, used for messages alone, and hold no state beyond the source name, so one reader
// serves a whole tree.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // Marked noreturn, so functions that end in a call to it need no return value afterwards. A
    // message reads like "source: fire.main.duration: a number is expected".
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw std::invalid_argument(source_ + ": " + where + ": " + what);
    }

    float Number(const Json& j, const std::string& where) const {
        // Integers pass too, so 5 is read as 5.0.
        if (!j.is_number()) Fail(where, "a number is expected");
        return j.get<float>();
    }
    int Integer(const Json& j, const std::string& where) const {
        // The check is on the JSON type, not the value: 3.0 is stored as floating point and is
        // rejected.
        if (!j.is_number_integer()) Fail(where, "an integer is expected");
        return j.get<int>();
    }
    bool Boolean(const Json& j, const std::string& where) const {
        if (!j.is_boolean()) Fail(where, "true or false is expected");
        return j.get<bool>();
    }
    Vector3 Vec3(const Json& j, const std::string& where) const {
        // The size is tested before the elements are read, because indexing a const JSON array
        // past its end is undefined. An element of the wrong type is reported under the path of
        // the whole vector.
        if (!j.is_array() || j.size() != 3) Fail(where, "[x, y, z] is expected");
        return Vector3(Number(j[0], where), Number(j[1], where), Number(j[2], where));
    }
    Color Colour(const Json& j, const std::string& where) const {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(where, "[r, g, b] or [r, g, b, a] is expected");
        // Three components mean an opaque colour: alpha becomes 1.
        return Color(Number(j[0], where), Number(j[1], where), Number(j[2], where), j.size() == 4 ? Number(j[3], where) : 1.0f);
    }
    // [[time, value], ...] or [[time, value, inTangent, outTangent], ...]
    AnimationCurve Curve(const Json& j, const std::string& where) const {
        if (!j.is_array()) Fail(where, "an array of keys is expected");
        std::vector<Keyframe> keys;
        for (const Json& k : j) {
            // Tangents come as a pair, so a key with three numbers is refused. An empty array of
            // keys passes.
            if (!k.is_array() || (k.size() != 2 && k.size() != 4)) Fail(where, "a key is [time, value] or [time, value, in, out]");
            if (k.size() == 2) keys.emplace_back(Number(k[0], where), Number(k[1], where));
            else keys.emplace_back(Number(k[0], where), Number(k[1], where), Number(k[2], where), Number(k[3], where));
        }
        return AnimationCurve(std::move(keys));
    }
    // number | {"min", "max"} | {"curve", "multiplier"} | {"curveMin", "curveMax", "multiplier"}
    MinMaxCurve MinMax(const Json& j, const std::string& where) const {
        if (j.is_number()) return MinMaxCurve(j.get<float>());
        if (!j.is_object()) Fail(where, "a number or a min-max object is expected");
        // Read ahead of the form checks, so a multiplier of the wrong type fails in every object
        // form. Its value goes into the curve forms; the min and max form does not use it.
        const float multiplier = j.contains("multiplier") ? Number(j["multiplier"], where) : 1.0f;
        // The first matching form wins: an object with both "min" and "max" is a range even if it
        // also has "curve". One with "min" alone falls through to the later forms and fails if
        // none fits.
        if (j.contains("min") && j.contains("max")) return MinMaxCurve(Number(j["min"], where), Number(j["max"], where));
        if (j.contains("curve")) return MinMaxCurve(multiplier, Curve(j["curve"], where));
        if (j.contains("curveMin") && j.contains("curveMax"))
            return MinMaxCurve(multiplier, Curve(j["curveMin"], where), Curve(j["curveMax"], where));
        Fail(where, "unknown min-max form");
    }
    // {"colorKeys": [[r, g, b, time], ...], "alphaKeys": [[alpha, time], ...], "mode": 0..2}
    Gradient Grad(const Json& j, const std::string& where) const {
        if (!j.is_object()) Fail(where, "a gradient object is expected");
        std::vector<GradientColorKey> colours;
        std::vector<GradientAlphaKey> alphas;
        // A missing list counts as empty, so a gradient may give just colour keys or just alpha
        // keys.
        for (const Json& k : j.value("colorKeys", Json::array())) {
            if (!k.is_array() || k.size() != 4) Fail(where, "a colour key is [r, g, b, time]");
            // The time comes last here, whereas in a curve key it comes first. Alpha is fixed at 1
            // because opacity has its own key list.
            colours.push_back({Color(Number(k[0], where), Number(k[1], where), Number(k[2], where), 1.0f), Number(k[3], where)});
        }
        for (const Json& k : j.value("alphaKeys", Json::array())) {
            if (!k.is_array() || k.size() != 2) Fail(where, "an alpha key is [alpha, time]");
            alphas.push_back({Number(k[0], where), Number(k[1], where)});
        }
        const int mode = j.contains("mode") ? Integer(j["mode"], where) : 0;
        // The range is checked before the cast, so no number outside 0..2 reaches the enum.
        if (mode < 0 || mode > 2) Fail(where, "gradient mode 0..2 expected");
        return Gradient(std::move(colours), std::move(alphas), static_cast<GradientMode>(mode));
    }
    // [r, g, b, a] | {"gradient"} | {"colorMin", "colorMax"} | {"gradientMin", "gradientMax"} | {"random"}
    MinMaxGradient MinMaxGrad(const Json& j, const std::string& where) const {
        // A bare array is a constant colour, so it must be tested before the object forms.
        if (j.is_array()) return MinMaxGradient(Colour(j, where));
        if (!j.is_object()) Fail(where, "a colour or a gradient object is expected");
        if (j.contains("gradient")) return MinMaxGradient(Grad(j["gradient"], where));
        // "random" holds a gradient as well; it is told apart from "gradient" by its key, and
        // "gradient" wins if both are present.
        if (j.contains("random")) return MinMaxGradient::RandomColor(Grad(j["random"], where));
        if (j.contains("colorMin") && j.contains("colorMax"))
            return MinMaxGradient(Colour(j["colorMin"], where), Colour(j["colorMax"], where));
        if (j.contains("gradientMin") && j.contains("gradientMax"))
            return MinMaxGradient(Grad(j["gradientMin"], where), Grad(j["gradientMax"], where));
        Fail(where, "unknown gradient form");
    }

    // Applies every member of `j` through the setter of its name; unknown names fail.
    using Setter = std::function<void(const Json&, const std::string&)>;
    // The default JSON object type is sorted by key, so setters run in that order and not in the
    // order of the text; a setter must not depend on another having run. Settings applied before a
    // failure stay applied, so the target has to be discarded when this throws.
    void Apply(const Json& j, const std::string& where, const std::map<std::string, Setter>& setters) const {
        if (!j.is_object()) Fail(where, "an object is expected");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto found = setters.find(it.key());
            // The path grows at each level: "fire.main" and "duration" give "fire.main.duration".
            const std::string at = where + "." + it.key();
            if (found == setters.end()) Fail(at, "unknown setting");
            found->second(it.value(), at);
        }
    }

private:
    std::string source_;
};

// Fills ps from a JSON object. The helpers below wrap a reference to one field in a setter, so the
// table is tied to this ps and is built anew for each call. Settings missing from the JSON leave
// their fields untouched.
void ReadSystem(const Reader& r, const Json& j, const std::string& where, ParticleSystem& ps) {
    using S = Reader::Setter;
    // Capturing f by reference binds to the caller's field, not to the parameter, so the setter
    // stays valid after num returns, as long as the field and the reader live.
    auto num = [&](float& f) -> S { return [&r, &f](const Json& v, const std::string& w) { f = r.Number(v, w); }; };
    auto integer = [&](int& i) -> S { return [&r, &i](const Json& v, const std::string& w) { i = r.Integer(v, w); }; };
    auto flag = [&](bool& b) -> S { return [&r, &b](const Json& v, const std::string& w) { b = r.Boolean(v, w); }; };
    auto curve = [&](MinMaxCurve& c) -> S { return [&r, &c](const Json& v, const std::string& w) { c = r.MinMax(v, w); }; };
    auto grad = [&](MinMaxGradient& g) -> S { return [&r, &g](const Json& v, const std::string& w) { g = r.MinMaxGrad(v, w); }; };
    auto vec = [&](Vector3& x) -> S { return [&r, &x](const Json& v, const std::string& w) { x = r.Vec3(v, w); }; };
    // The allowed values are copied: an initializer list does not keep its elements alive.
    auto enumeration = [&](auto& e, std::initializer_list<int> allowedList) -> S {
        return [&r, &e, allowed = std::vector<int>(allowedList)](const Json& v, const std::string& w) {
            const int value = r.Integer(v, w);
            // The allowed values may have gaps, as in {0, 4, 5, 8}, so a range check would not do;
            // membership is required before the cast.
            if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) r.Fail(w, "value not allowed");
            // The parameter e is a reference, so the reference has to be stripped to get the enum
            // type for the cast.
            e = static_cast<std::remove_reference_t<decltype(e)>>(value);
        };
    };
    // Wraps a table as a setter of its own, which is how nesting works: the outer Apply finds
    // "main", and this setter runs Apply again on the inner object with the longer path.
    auto module = [&](std::map<std::string, S> setters) -> S {
        return [&r, setters = std::move(setters)](const Json& v, const std::string& w) { r.Apply(v, w, setters); };
    };

    auto& m = ps.main;
    auto& e = ps.emission;
    auto& sh = ps.shape;
    auto& vol = ps.velocityOverLifetime;
    auto& lim = ps.limitVelocityOverLifetime;
    auto& col = ps.colorOverLifetime;
    auto& sol = ps.sizeOverLifetime;
    auto& rol = ps.rotationOverLifetime;
    auto& no = ps.noise;
    auto& ts = ps.textureSheetAnimation;
    auto& rd = ps.renderer;
    const std::map<std::string, S> setters = {
        {"randomSeed", [&](const Json& v, const std::string& w) {
             // Rejects negative numbers and fractions, which the parser stores under other types.
             if (!v.is_number_unsigned()) r.Fail(w, "an unsigned integer is expected");
             ps.randomSeed = v.get<std::uint32_t>();
         }},
        {"main", module({{"duration", num(m.duration)}, {"loop", flag(m.loop)}, {"startLifetime", curve(m.startLifetime)},
                         {"startSpeed", curve(m.startSpeed)}, {"startSize3D", flag(m.startSize3D)},
                         {"startSize", curve(m.startSize)}, {"startSizeX", curve(m.startSizeX)},
                         {"startSizeY", curve(m.startSizeY)}, {"startSizeZ", curve(m.startSizeZ)},
                         {"startRotation3D", flag(m.startRotation3D)}, {"startRotation", curve(m.startRotation)},
                         {"startRotationX", curve(m.startRotationX)}, {"startRotationY", curve(m.startRotationY)},
                         {"startRotationZ", curve(m.startRotationZ)}, {"startColor", grad(m.startColor)},
                         {"maxParticles", integer(m.maxParticles)},
                         {"simulationSpace", enumeration(m.simulationSpace, {0, 1})}})},
        {"emission", module({{"enabled", flag(e.enabled)}, {"rateOverTime", curve(e.rateOverTime)},
                             {"bursts", [&](const Json& v, const std::string& w) {
                                  if (!v.is_array()) r.Fail(w, "an array of bursts is expected");
                                  // The list in the JSON replaces whatever bursts were there; it
                                  // does not add to them.
                                  e.bursts.clear();
                                  for (const Json& b : v) {
                                      // The setters below refer to this local. They are used up
                                      // within the Apply call, before the finished burst is copied
                                      // into the list. A setting left out keeps the value of a
                                      // newly made Burst.
                                      Burst burst;
                                      r.Apply(b, w, {{"time", num(burst.time)}, {"count", curve(burst.count)},
                                                     {"cycleCount", integer(burst.cycleCount)},
                                                     {"repeatInterval", num(burst.repeatInterval)},
                                                     {"probability", num(burst.probability)}});
                                      e.bursts.push_back(burst);
                                  }
                              }}})},
        {"shape", module({{"enabled", flag(sh.enabled)}, {"shapeType", enumeration(sh.shapeType, {0, 4, 5, 8, 10, 15, 16, 19})},
                          {"radius", num(sh.radius)}, {"radiusThickness", num(sh.radiusThickness)},
                          {"angle", num(sh.angle)}, {"length", num(sh.length)}, {"position", vec(sh.position)},
                          {"rotation", vec(sh.rotation)}, {"scale", vec(sh.scale)},
                          {"meshShapeType", enumeration(sh.meshShapeType, {0, 1, 2})},
                          {"useTextureColor", flag(sh.useTextureColor)}})},
        {"velocityOverLifetime", module({{"enabled", flag(vol.enabled)}, {"x", curve(vol.x)}, {"y", curve(vol.y)},
                                         {"z", curve(vol.z)}, {"orbitalX", curve(vol.orbitalX)},
                                         {"orbitalY", curve(vol.orbitalY)}, {"orbitalZ", curve(vol.orbitalZ)},
                                         {"radial", curve(vol.radial)}, {"speedModifier", curve(vol.speedModifier)}})},
        {"limitVelocityOverLifetime", module({{"enabled", flag(lim.enabled)}, {"limit", curve(lim.limit)}, {"dampen", num(lim.dampen)}})},
        {"colorOverLifetime", module({{"enabled", flag(col.enabled)}, {"color", grad(col.color)}})},
        {"sizeOverLifetime", module({{"enabled", flag(sol.enabled)}, {"size", curve(sol.size)}})},
        {"rotationOverLifetime", module({{"enabled", flag(rol.enabled)}, {"separateAxes", flag(rol.separateAxes)},
                                         {"x", curve(rol.x)}, {"y", curve(rol.y)}, {"z", curve(rol.z)}})},
        {"noise", module({{"enabled", flag(no.enabled)}, {"frequency", num(no.frequency)}, {"strength", curve(no.strength)},
                          {"scrollSpeed", curve(no.scrollSpeed)}})},
        {"textureSheetAnimation", module({{"enabled", flag(ts.enabled)}, {"numTilesX", integer(ts.numTilesX)},
                                          {"numTilesY", integer(ts.numTilesY)}, {"frameOverTime", curve(ts.frameOverTime)},
                                          {"startFrame", curve(ts.startFrame)}, {"cycleCount", integer(ts.cycleCount)}})},
        {"renderer", module({{"renderMode", enumeration(rd.renderMode, {0, 1})}, {"velocityScale", num(rd.velocityScale)},
                             {"alignment", enumeration(rd.alignment, {0, 1, 2, 3, 4})},
                             {"maxParticleSize", num(rd.maxParticleSize)}})},
    };
    r.Apply(j, where, setters);
}

// Reads one object and, through "children", everything below it. Parts that the JSON does not
// mention are not created.
void ReadObject(const Reader& r, const Json& j, const std::string& where, ParticleSceneObject& object) {
    using S = Reader::Setter;
    // "name" has an empty setter because whoever creates the object has already read it; without
    // the entry, Apply would reject the key as unknown.
    const std::map<std::string, S> setters = {
        {"name", [](const Json&, const std::string&) {}},
        {"transform", [&](const Json& v, const std::string& w) {
             // The angles are collected here and converted once after Apply. Without a "rotation"
             // they stay (0, 0, 0), so the local rotation is set from zero angles; position and
             // scale keep their previous values when left out.
             Vector3 rotation;
             r.Apply(v, w, {{"position", [&](const Json& x, const std::string& at) { object.transform.localPosition = r.Vec3(x, at); }},
                            {"rotation", [&](const Json& x, const std::string& at) { rotation = r.Vec3(x, at); }},
                            {"scale", [&](const Json& x, const std::string& at) { object.transform.localScale = r.Vec3(x, at); }}});
             object.transform.localRotation = Quaternion::Euler(rotation);
         }},
        {"particleSystem", [&](const Json& v, const std::string& w) {
             // Created before it is read, as ReadSystem writes into an existing system. An empty
             // object therefore still gives a system with its initial settings.
             object.particleSystem = std::make_unique<ParticleSystem>();
             ReadSystem(r, v, w, *object.particleSystem);
         }},
        {"forceField", [&](const Json& v, const std::string& w) {
             // Built in a local pointer and handed over after Apply succeeds, so the object does
             // not hold a half-read field.
             auto field = std::make_unique<ForceField>();
             r.Apply(v, w, {{"enabled", [&](const Json& x, const std::string& at) { field->enabled = r.Boolean(x, at); }},
                            {"directionX", [&](const Json& x, const std::string& at) { field->directionX = r.MinMax(x, at); }},
                            {"directionY", [&](const Json& x, const std::string& at) { field->directionY = r.MinMax(x, at); }}});
             object.forceField = std::move(field);
         }},
        {"camera", [&](const Json& v, const std::string& w) {
             auto cam = std::make_unique<ParticleCamera>();
             Vector3 rotation;
             r.Apply(v, w, {{"position", [&](const Json& x, const std::string& at) { cam->position = r.Vec3(x, at); }},
                            {"rotation", [&](const Json& x, const std::string& at) { rotation = r.Vec3(x, at); }},
                            {"fieldOfView", [&](const Json& x, const std::string& at) { cam->fieldOfView = r.Number(x, at); }},
                            {"aspect", [&](const Json& x, const std::string& at) { cam->aspect = r.Number(x, at); }},
                            {"nearClipPlane", [&](const Json& x, const std::string& at) { cam->nearClipPlane = r.Number(x, at); }},
                            {"farClipPlane", [&](const Json& x, const std::string& at) { cam->farClipPlane = r.Number(x, at); }}});
             // Runs after Apply because the angles may be absent or arrive at any point among the
             // camera's settings.
             cam->rotation = Quaternion::Euler(rotation);
             object.camera = std::move(cam);
         }},
        {"children", [&](const Json& v, const std::string& w) {
             if (!v.is_array()) r.Fail(w, "an array of objects is expected");
             for (const Json& child : v) {
                 // A child must be named, because the name is needed both to create it and to
                 // build its path. The root, in contrast, has a fallback name.
                 if (!child.is_object() || !child.contains("name") || !child["name"].is_string())
                     r.Fail(w, "every child needs a \"name\"");
                 const std::string name = child["name"].get<std::string>();
                 // The reference stays valid while siblings are added, since the children are
                 // separate heap objects. For a child "spark" of "fire" the path is
                 // "fire.children.spark".
                 ReadObject(r, child, w + "." + name, object.AddChild(name));
             }
         }},
    };
    r.Apply(j, where, setters);
}

// Lists the object before its descendants, with children in the order they were added. The
// pointers do not own anything and hold as long as the tree does.
void Collect(ParticleSceneObject& object, std::vector<ParticleSceneObject*>& out) {
    out.push_back(&object);
    for (const auto& child : object.children()) Collect(*child, out);
}

}  // namespace

// Duplicate names are accepted; FindChild() then returns the one added first.
ParticleSceneObject& ParticleSceneObject::AddChild(std::string name) {
    children_.push_back(std::make_unique<ParticleSceneObject>(std::move(name)));
    return *children_.back();
}

// Searches direct children, not deeper levels, and returns nullptr when there is no match. The
// child remains owned by this object.
ParticleSceneObject* ParticleSceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name() == name) return child.get();
    return nullptr;
}

ParticleTemplate ParticleTemplate::FromJson(const std::string& text, const std::string& source) {
    ParticleTemplate t;
    // Must be set before Instantiate() runs, which puts it into its error messages.
    t.source_ = source;
    t.json_ = text;
    t.Instantiate();  // validates once, so a bad template fails where it is read
    return t;
}

ParticleTemplate ParticleTemplate::Load(const std::string& name) {
    // The name "smoke" becomes the resource "particles/smoke" of type json; the resolved path
    // serves as the source name in errors.
    const std::string resource = "particles/" + name;
    return FromJson(Resources::LoadText(resource, "json"), Resources::ResolvePath(resource, "json").string());
}

// Returns an independent tree on each call, since the text is parsed again and nothing is shared
// with earlier trees. The caller owns the result.
std::unique_ptr<ParticleSceneObject> ParticleTemplate::Instantiate() const {
    const Reader r(source_);
    Json j;
    try {
        j = Json::parse(json_);
    } catch (const Json::parse_error& e) {
        // Rethrows syntax errors as std::invalid_argument, so callers handle bad syntax and bad
        // settings alike.
        r.Fail("JSON", e.what());
    }
    if (!j.is_object()) r.Fail("root", "an object is expected");
    // A missing name, or one that is not a string, falls back to "particle_system" without an
    // error. The name also starts the paths in messages.
    const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "particle_system";
    auto root = std::make_unique<ParticleSceneObject>(name);
    ReadObject(r, j, name, *root);

    // Collected after reading has finished, because a system may need a force field that comes
    // later in the tree or in another branch.
    std::vector<ParticleSceneObject*> all;
    Collect(*root, all);
    for (ParticleSceneObject* o : all) {
        if (!o->particleSystem) continue;
        // The address stays good because the object lives on the heap and does not move when the
        // tree is handed to the caller.
        o->particleSystem->SetTransform(&o->transform);
        // Connects every system to every field in the tree, its own object's included: two systems
        // and three fields make six calls. The enabled flag is not looked at here. The fields
        // belong to the tree, so the systems must not outlive it.
        for (ParticleSceneObject* f : all)
            if (f->forceField) o->particleSystem->AddForceField(f->forceField.get());
    }
    return root;
}

}  // namespace orvik::particles
