/*
 * Turns effect-package JSON into the module's records and the records back into JSON. Text goes
 * through ParseText into a JSON tree; PackageFromJson and ParameterFromJson wrap its root in an
 * ObjectReader, and each Read function fills one record, passing ReadObject or ReadList the
 * function for the next level down. Nested readers carry a longer field path, so the exception for
 * a bad field says where it sits. The ToJson overloads walk the records the other way. A field
 * name therefore stands both in a Read function and in a writer, and the two must change together.
 */
#include "effects/framework/import/NuvrelDataModule.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace NuvrelDataModule {

namespace nuvrel_json_detail {

using nlohmann::json;

// Always throws, so callers need no return or else after it. A text in a number field gives "field
// pkgTime must be a number, found JSON string".
[[noreturn]] void WrongKind(const std::string& path, const char* expected, const json& found) {
    throw std::invalid_argument("effect package: field " + path + " must be " + expected + ", found JSON " +
                                found.type_name());
}

// The reader of one object: every Read* leaves the target unchanged when the field is absent or null.
class ObjectReader {
public:
    // Keeps a reference to the JSON, not a copy, so the tree must outlive the reader. Without the
    // object check, a value of another kind would look like an object with all its fields absent.
    // The root has an empty path and is reported as "(root)".
    ObjectReader(const json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) WrongKind(path_.empty() ? std::string("(root)") : path_, "an object", j_);
    }

    // Treats JSON null like a missing key, which leaves callers one test for keeping the default.
    // The result points into the tree behind j_.
    const json* Field(const char* name) const {
        const auto it = j_.find(name);
        if (it == j_.end() || it->is_null()) return nullptr;
        return &*it;
    }
    std::string PathOf(const char* name) const { return path_.empty() ? std::string(name) : path_ + "." + name; }

    // The target's type picks the overload and with it the accepted JSON kind. Nothing is
    // converted between texts and numbers: 5 in a text field fails, and so does "5" in a number
    // field.
    void Read(const char* name, std::string& target) const {
        if (const json* f = Field(name)) {
            if (!f->is_string()) WrongKind(PathOf(name), "a text", *f);
            target = f->get<std::string>();
        }
    }
    void Read(const char* name, double& target) const {
        if (const json* f = Field(name)) {
            if (!f->is_number()) WrongKind(PathOf(name), "a number", *f);
            target = f->get<double>();
        }
    }
    void Read(const char* name, std::int32_t& target) const {
        if (const json* f = Field(name)) {
            // Holds for signed and unsigned integers but not for floating-point numbers, so 30.0
            // fails although its value is whole.
            if (!f->is_number_integer()) WrongKind(PathOf(name), "an integer", *f);
            constexpr auto lo = std::numeric_limits<std::int32_t>::min();
            constexpr auto hi = std::numeric_limits<std::int32_t>::max();
            // The parser stores non-negative integers as unsigned, so these are compared as
            // uint64. Read as int64 first, 18446744073709551615 would become -1 and pass.
            // 3000000000 exceeds 2147483647 and throws; -5 takes the signed branch and fits.
            const bool fits = f->is_number_unsigned() ? f->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                                      : (f->get<std::int64_t>() >= lo && f->get<std::int64_t>() <= hi);
            if (!fits) throw std::invalid_argument("effect package: field " + PathOf(name) + " does not fit a 32-bit integer");
            target = static_cast<std::int32_t>(f->get<std::int64_t>());
        }
    }
    void Read(const char* name, bool& target) const {
        if (const json* f = Field(name)) {
            if (!f->is_boolean()) WrongKind(PathOf(name), "a boolean", *f);
            target = f->get<bool>();
        }
    }
    // Fills the target in place, so fields missing from the nested object keep what the target
    // already holds.
    template <class T, class F>
    void ReadObject(const char* name, T& target, F&& readInto) const {
        if (const json* f = Field(name)) readInto(ObjectReader(*f, PathOf(name)), target);
    }
    // Replaces the whole list when the field is present, so an empty array clears it. Each element
    // starts from a default T and has its index in the path, as in "pkgClips[2]". A null element
    // is not skipped: the ObjectReader constructor rejects it.
    template <class T, class F>
    void ReadList(const char* name, std::vector<T>& target, F&& readInto) const {
        const json* f = Field(name);
        if (!f) return;
        if (!f->is_array()) WrongKind(PathOf(name), "an array", *f);
        target.clear();
        target.reserve(f->size());
        for (std::size_t i = 0; i < f->size(); ++i) {
            T item{};
            readInto(ObjectReader((*f)[i], PathOf(name) + "[" + std::to_string(i) + "]"), item);
            target.push_back(std::move(item));
        }
    }

private:
    const json& j_;
    std::string path_;
};

void ReadSize(const ObjectReader& r, ET::ETSizeEntity& s) {
    r.Read("width", s.width);
    r.Read("height", s.height);
}

void ReadVector4(const ObjectReader& r, ET::ETVector4Entity& v) {
    r.Read("x", v.x);
    r.Read("y", v.y);
    r.Read("z", v.z);
    r.Read("w", v.w);
}

void ReadInfo(const ObjectReader& r, NuvrelPackageInfoEntity& info) {
    r.Read("packageKey", info.packageKey);
    r.Read("frameRatio", info.frameRatio);
    r.ReadObject("outputFrameSize", info.outputFrameSize, ReadSize);
    r.ReadObject("platform", info.platform, [](const ObjectReader& pr, NuvrelPackageInfoPlatformEntity& p) {
        pr.Read("v", p.v);
        pr.ReadObject("iphone", p.iphone, [](const ObjectReader& ir, NuvrelPackageInfoPlatformItemEntity& item) {
            ir.Read("v", item.v);
            ir.Read("shaderAssetsUrl", item.shaderAssetsUrl);
        });
    });
}

// The type numbers are stored as they come, with no check against known values, so an unknown
// paramType does not fail here.
void ReadRelatedTarget(const ObjectReader& r, MdPackageEffectParamRelatedParametersEntity& t) {
    r.Read("guid", t.guid);
    r.Read("relatedParametersType", t.relatedParametersType);
    r.Read("paramKey", t.paramKey);
    r.Read("paramType", t.paramType);
    r.Read("maxValue_Double", t.maxValue_Double);
    r.Read("minValue_Double", t.minValue_Double);
    r.Read("maxValue_Int", t.maxValue_Int);
    r.Read("minValue_Int", t.minValue_Int);
    r.ReadObject("maxValue_Vector4", t.maxValue_Vector4, ReadVector4);
    r.ReadObject("minValue_Vector4", t.minValue_Vector4, ReadVector4);
}

void ReadRelated(const ObjectReader& r, NuvrelPackage_EffectRelatedParameterEntity& rel) {
    r.Read("min_Double", rel.min_Double);
    r.Read("max_Double", rel.max_Double);
    r.Read("min_Int", rel.min_Int);
    r.Read("max_Int", rel.max_Int);
    r.ReadObject("min_Vector4", rel.min_Vector4, ReadVector4);
    r.ReadObject("max_Vector4", rel.max_Vector4, ReadVector4);
    r.Read("paramType", rel.paramType);
    r.ReadList("paramRelatedParameters", rel.paramRelatedParameters, ReadRelatedTarget);
}

// pkgValue and pkgCurve stay texts at this stage. Their components are not parsed, so malformed
// numbers inside them do not fail the reading.
void ReadKeyframe(const ObjectReader& r, NuvrelPackage_EffectParameterKeyframeEntity& k) {
    r.Read("pkgTime", k.pkgTime);
    r.Read("pkgValue", k.pkgValue);
    r.Read("pkgCurve", k.pkgCurve);
    r.Read("pkgCurveMode", k.pkgCurveMode);
    r.ReadList("pkgCurveValues", k.pkgCurveValues,
               [](const ObjectReader& vr, NuvrelPackage_EffectParameterKeyframeValueEntity& v) {
                   vr.Read("pkgTime", v.pkgTime);
                   vr.Read("pkgCurveValue", v.pkgCurveValue);
               });
}

void ReadParameter(const ObjectReader& r, NuvrelPackage_EffectParameterEntity& p) {
    r.Read("pkgEffectGuid", p.pkgEffectGuid);
    r.Read("pkgParamKey", p.pkgParamKey);
    r.Read("pkgParamType", p.pkgParamType);
    r.Read("pkgParamValue", p.pkgParamValue);
    r.Read("pkgParamKeyframeEnable", p.pkgParamKeyframeEnable);
    r.Read("pkgParamScaleType", p.pkgParamScaleType);
    r.ReadList("pkgParamKeyframes", p.pkgParamKeyframes, ReadKeyframe);
    r.ReadObject("pkgRelatedParameter", p.pkgRelatedParameter, ReadRelated);
}

// Both parameter lists go through ReadParameter, which ParameterFromJson also uses, so a change
// there affects packages and single parameter records alike.
void ReadEffect(const ObjectReader& r, NuvrelPackage_EffectEntity& e) {
    r.Read("pkgEffectGuid", e.pkgEffectGuid);
    r.Read("pkgEffectName", e.pkgEffectName);
    r.ReadList("pkgParameters", e.pkgParameters, ReadParameter);
    r.ReadList("pkgAfterParameteres", e.pkgAfterParameteres, ReadParameter);
}

void ReadClip(const ObjectReader& r, NuvrelPackage_EffectClipEntity& c) {
    r.Read("pkgClipGuid", c.pkgClipGuid);
    r.Read("pkgStart", c.pkgStart);
    r.Read("pkgEnd", c.pkgEnd);
    r.ReadList("pkgEffects", c.pkgEffects, ReadEffect);
}

void ReadTrack(const ObjectReader& r, NuvrelPackage_TrackEntity& t) {
    r.Read("pkgTrackGuid", t.pkgTrackGuid);
    r.ReadList("pkgClips", t.pkgClips, ReadClip);
}

// Turns the parser's syntax error into std::invalid_argument, the type the field checks throw, so
// one catch covers both. `what` names the text because there is no field path yet.
json ParseText(std::string_view text, std::string_view what) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw std::invalid_argument(std::string(what) + ": not a JSON text (" + e.what() + ")");
    }
}

// A braced list whose elements are all pairs starting with a text becomes a JSON object, not an
// array. The writers below build their objects by the same rule.
json Vector4Json(const ET::ETVector4Entity& v) { return json{{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }

json RelatedJson(const NuvrelPackage_EffectRelatedParameterEntity& rel) {
    // Starts as an explicit array, because a default json is null and a record without targets
    // would then be written as null instead of [].
    json targets = json::array();
    for (const auto& t : rel.paramRelatedParameters) {
        targets.push_back(json{{"guid", t.guid},
                               {"relatedParametersType", t.relatedParametersType},
                               {"paramKey", t.paramKey},
                               {"paramType", t.paramType},
                               {"maxValue_Double", t.maxValue_Double},
                               {"minValue_Double", t.minValue_Double},
                               {"maxValue_Int", t.maxValue_Int},
                               {"minValue_Int", t.minValue_Int},
                               {"maxValue_Vector4", Vector4Json(t.maxValue_Vector4)},
                               {"minValue_Vector4", Vector4Json(t.minValue_Vector4)}});
    }
    return json{{"min_Double", rel.min_Double},
                {"max_Double", rel.max_Double},
                {"min_Int", rel.min_Int},
                {"max_Int", rel.max_Int},
                {"min_Vector4", Vector4Json(rel.min_Vector4)},
                {"max_Vector4", Vector4Json(rel.max_Vector4)},
                {"paramType", rel.paramType},
                {"paramRelatedParameters", std::move(targets)}};
}

json ParameterList(const std::vector<NuvrelPackage_EffectParameterEntity>& list) {
    json out = json::array();
    for (const auto& p : list) out.push_back(ToJson(p));
    return out;
}

}  // namespace nuvrel_json_detail

// An empty object is accepted and gives a default package without tracks. The first field that
// fails ends the reading by exception, so the caller never receives a partly filled package.
NuvrelPackageEntity PackageFromJson(const nlohmann::json& j) {
    using namespace nuvrel_json_detail;
    const ObjectReader r(j, "");
    NuvrelPackageEntity package;
    r.ReadList("pkgTracks", package.pkgTracks, ReadTrack);
    r.Read("pkgTime", package.pkgTime);
    r.ReadObject("pkgInfo", package.pkgInfo, ReadInfo);
    return package;
}

NuvrelPackage_EffectParameterEntity ParameterFromJson(const nlohmann::json& j) {
    NuvrelPackage_EffectParameterEntity parameter;
    nuvrel_json_detail::ReadParameter(nuvrel_json_detail::ObjectReader(j, ""), parameter);
    return parameter;
}

// The parsed tree is a temporary that lives until PackageFromJson returns, long enough for the
// readers referring to it. The returned records own their texts.
NuvrelPackageEntity PackageFromJsonText(std::string_view text, std::string_view what) {
    return PackageFromJson(nuvrel_json_detail::ParseText(text, what));
}

NuvrelPackage_EffectParameterEntity ParameterFromJsonText(std::string_view text, std::string_view what) {
    return ParameterFromJson(nuvrel_json_detail::ParseText(text, what));
}

nlohmann::json ToJson(const NuvrelPackage_EffectParameterKeyframeEntity& k) {
    using nlohmann::json;
    json values = json::array();
    for (const auto& v : k.pkgCurveValues) values.push_back(json{{"pkgTime", v.pkgTime}, {"pkgCurveValue", v.pkgCurveValue}});
    return json{{"pkgTime", k.pkgTime},
                {"pkgValue", k.pkgValue},
                {"pkgCurve", k.pkgCurve},
                {"pkgCurveMode", k.pkgCurveMode},
                {"pkgCurveValues", std::move(values)}};
}

// Writes fields that hold defaults too, including the related block of a parameter without
// targets. Keys the Read functions do not ask for were never stored, so they are lost when a file
// is read and written again.
nlohmann::json ToJson(const NuvrelPackage_EffectParameterEntity& p) {
    using nlohmann::json;
    json keyframes = json::array();
    for (const auto& k : p.pkgParamKeyframes) keyframes.push_back(ToJson(k));
    return json{{"pkgEffectGuid", p.pkgEffectGuid},
                {"pkgParamKey", p.pkgParamKey},
                {"pkgParamType", p.pkgParamType},
                {"pkgParamValue", p.pkgParamValue},
                {"pkgParamKeyframeEnable", p.pkgParamKeyframeEnable},
                {"pkgParamScaleType", p.pkgParamScaleType},
                {"pkgParamKeyframes", std::move(keyframes)},
                {"pkgRelatedParameter", nuvrel_json_detail::RelatedJson(p.pkgRelatedParameter)}};
}

nlohmann::json ToJson(const NuvrelPackageEntity& package) {
    using nlohmann::json;
    using nuvrel_json_detail::ParameterList;
    json tracks = json::array();
    // Builds from the inside out: effects are complete before their clip takes them, and clips
    // before their track. The inner arrays are declared inside the loops so that each clip and
    // track starts empty, and std::move hands over the finished subtree without copying it.
    for (const auto& t : package.pkgTracks) {
        json clips = json::array();
        for (const auto& c : t.pkgClips) {
            json effects = json::array();
            for (const auto& e : c.pkgEffects) {
                effects.push_back(json{{"pkgEffectGuid", e.pkgEffectGuid},
                                       {"pkgEffectName", e.pkgEffectName},
                                       {"pkgParameters", ParameterList(e.pkgParameters)},
                                       {"pkgAfterParameteres", ParameterList(e.pkgAfterParameteres)}});
            }
            clips.push_back(json{{"pkgClipGuid", c.pkgClipGuid},
                                 {"pkgStart", c.pkgStart},
                                 {"pkgEnd", c.pkgEnd},
                                 {"pkgEffects", std::move(effects)}});
        }
        tracks.push_back(json{{"pkgTrackGuid", t.pkgTrackGuid}, {"pkgClips", std::move(clips)}});
    }
    const auto& info = package.pkgInfo;
    return json{{"pkgTracks", std::move(tracks)},
                {"pkgTime", package.pkgTime},
                {"pkgInfo",
                 json{{"packageKey", info.packageKey},
                      {"frameRatio", info.frameRatio},
                      {"outputFrameSize",
                       json{{"width", info.outputFrameSize.width}, {"height", info.outputFrameSize.height}}},
                      {"platform", json{{"v", info.platform.v},
                                        {"iphone", json{{"v", info.platform.iphone.v},
                                                        {"shaderAssetsUrl", info.platform.iphone.shaderAssetsUrl}}}}}}}};
}

}  // namespace NuvrelDataModule
