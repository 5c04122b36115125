/*
 * Turns animated effect parameters from package JSON into host curve JSON, and maps package
 * numbers for layer type, blend mode and data type onto the engine's own. On the curve path a
 * parameter is parsed, its value type settled, and its keyframes split into one Keyframe_Transfer
 * list per component. Those lists are written as typed keyframe JSON, which is read back as curves
 * and converted to the host form. The lists live for one conversion only. Failures travel as
 * exceptions; CurveTransfer logs them and returns an empty string, while PickEffectType and
 * DataTypeEnumTransfer let them reach the caller.
 */
#include "effects/framework/import/NuvrelDataConverterHelper.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <typeinfo>

#include "common/ExtensionMethold.h"
#include "common/ZRLogger.h"
#include "curves/AnimationCurveConvertHelper.h"
#include "curves/ValueJson.h"
#include "curves/ZRAnimationCurveHelper.h"
#include "curves/ZRAnimationNativeHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/motiontile/IMdMotionTileSptrEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/framework/import/IMdMotionTileEffect.h"
#include "platform/tasks/Tasks.h"
#include "render/blend/ZRBlendModeEnum.h"

namespace NuvrelDataModule {

namespace nuvrel_convert_detail {

using ZRCoreRender::Curve::ZRAnimationCurveKeyFrame;
using ZRCoreRender::Curve::ZRKeyFrameArray;

// The operation name leads both error messages, so a failure tells which entry point was reading
// the file.
std::string ReadWholeFile(const std::string& path, const char* operation) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string(operation) + ": cannot read the package file \"" + path + "\"");
    std::ostringstream text;
    // With an empty file this sets the fail bit on the output stream, not on the input, so the
    // bad() test below passes and the result is an empty string.
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error(std::string(operation) + ": error reading the package file \"" + path + "\"");
    return text.str();
}

bool IsRegularFile(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // The error_code overload reports a missing or unreachable path as false instead of throwing,
    // which lets CurveTransferMain log the problem and carry on.
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

// Keeps the effect alive until its clean-up has run to the end, without the caller waiting.
orvik::Task<void> CleanupDetachedEffect(std::shared_ptr<ET::ETEffect> effect) {
    // The pointer is a by-value parameter, so the coroutine frame holds its own share while
    // Cleanup is suspended. Taken by reference, it would dangle once PickEffectType returned.
    co_await effect->Cleanup();
}

// Only time is a plain number for every T; value, slopes and weights are of type T, so a vector
// curve carries a separate slope and weight for each component.
template <class T>
void AppendKeyFrameJson(std::string& out, const ZRAnimationCurveKeyFrame<T>& k) {
    using ZRCoreRender::Curve::AppendJson;
    out += "{\"time\":";
    AppendJson(out, k.time);
    out += ",\"value\":";
    AppendJson(out, k.value);
    out += ",\"inSlope\":";
    AppendJson(out, k.inSlope);
    out += ",\"outSlope\":";
    AppendJson(out, k.outSlope);
    out += ",\"inWeight\":";
    AppendJson(out, k.inWeight);
    out += ",\"outWeight\":";
    AppendJson(out, k.outWeight);
    out += '}';
}

// An empty key array gives "[]", which is still valid JSON, unlike the empty string
// KeyframesToString returns when there are no lists at all.
template <class T>
std::string KeyFramesJson(const ZRKeyFrameArray<T>& keys) {
    std::string out = "[";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) out += ',';
        AppendKeyFrameJson(out, keys[i]);
    }
    out += ']';
    return out;
}

// Turns per-component lists into one array of T keys, the reverse of the split made by
// ProcessKeyframes. List 0 sets the number of keys and their times, so the lists must run in step:
// a shorter one throws, while surplus keys in a longer one, and lists beyond the component count
// of T, are ignored.
template <class T>
ZRKeyFrameArray<T> JoinLists(const std::vector<std::vector<Keyframe_Transfer>>& lists) {
    constexpr int n = ZRCoreRender::Curve::CurveComponentCount<T>();
    // Must come before lists[0] is read below, since an empty outer vector would otherwise be
    // indexed out of range.
    if (lists.size() < static_cast<std::size_t>(n)) {
        throw std::out_of_range("CombineCurves: " + std::to_string(n) + " component lists needed, " +
                                std::to_string(lists.size()) + " given");
    }
    ZRKeyFrameArray<T> keys(lists[0].size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto& k = keys[i];
        k.time = lists[0][i].time;
        for (int c = 0; c < n; ++c) {
            const auto& list = lists[static_cast<std::size_t>(c)];
            // Tested per key rather than once up front, so the message can name the component and
            // the first index it lacks. For example, 3 keys in list 0 and 2 in list 1 fail at i =
            // 2 with "component list 1 has 2 keyframes, 3 needed".
            if (i >= list.size()) {
                throw std::out_of_range("CombineCurves: component list " + std::to_string(c) + " has " +
                                        std::to_string(list.size()) + " keyframes, " + std::to_string(i + 1) +
                                        " needed");
            }
            const Keyframe_Transfer& src = list[i];
            k.value[c] = src.value;
            k.inSlope[c] = src.inTangent;
            k.inWeight[c] = src.inWeight;
            k.outSlope[c] = src.outTangent;
            k.outWeight[c] = src.outWeight;
        }
    }
    return keys;
}

// The host curve JSON of a four-component typed keyframe text.
template <class T>
std::string FourComponentLocalCurve(const std::string& curveJson) {
    using namespace ZRCoreRender::Curve;
    // The text is the output of KeyframesToString. It comes back as one curve per component, and
    // each is turned into a float key array before being joined again.
    const auto curves = AnimationCurveConvertHelper<T>::StringToAnimationCurve(curveJson);
    std::vector<ZRKeyFrameArray<float>> components;
    components.reserve(curves.size());
    for (const auto& curve : curves) components.push_back(ZRAnimationCurveHelper::CreateFromAnimationCurve(curve));
    // This is the CombineCurves of ZRAnimationCurveHelper, not the member of the same name in this
    // file. Its result is a variant, so the four-component alternative has to be checked before
    // use.
    const auto combined = ZRAnimationCurveHelper::CombineCurves(components);
    const auto* joined = std::get_if<ZRKeyFrameArray<orvik::Vector4>>(&combined);
    if (!joined) throw std::logic_error("CurveTransfer: four component curves did not join into a four-component curve");
    if constexpr (std::is_same_v<T, orvik::Vector4>) {
        return ZRAnimationNativeHelper::ConvertZRAnimationCurveToLocalCurve(*joined);
    } else {
        // The join yields Vector4 keys even for a color, so they are rebuilt as Color keys to
        // convert as a color curve. Slopes and weights are per component as well and go through
        // the same x, y, z, w order as the value; leaving one out would reset it to its default.
        ZRKeyFrameArray<orvik::Color> colors(joined->size());
        auto toColor = [](const orvik::Vector4& v) { return orvik::Color(v.x, v.y, v.z, v.w); };
        for (std::size_t i = 0; i < joined->size(); ++i) {
            const auto& s = (*joined)[i];
            colors[i].time = s.time;
            colors[i].value = toColor(s.value);
            colors[i].inSlope = toColor(s.inSlope);
            colors[i].outSlope = toColor(s.outSlope);
            colors[i].inWeight = toColor(s.inWeight);
            colors[i].outWeight = toColor(s.outWeight);
        }
        return ZRAnimationNativeHelper::ConvertZRAnimationCurveToLocalCurve(colors);
    }
}

// The failure's type, readable ("std::out_of_range"), for the log line.
std::string ExceptionTypeName(const std::exception& e) {
    // Because e is a reference to a polymorphic type, typeid gives the type actually thrown, not
    // std::exception.
    const char* mangled = typeid(e).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the mangled name is returned so that the log line still carries a type.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace nuvrel_convert_detail

// ---- Entry points ----------------------------------------------------------------------------------

std::int32_t NuvrelDataConverterHelper::PickEffectType(const std::string& jsonPath) {
    // Nothing is caught here, so an unreadable package file ends in an exception, not in the
    // default layer type.
    const std::string text = nuvrel_convert_detail::ReadWholeFile(jsonPath, "PickEffectType");
    const NuvrelPackageEntity package = PackageFromJsonText(text, "PickEffectType: package file \"" + jsonPath + "\"");
    // The first effect of the first clip of the first track decides for the whole package. Each
    // level is tested before front() is called on it, as front() on an empty vector is undefined.
    if (package.pkgTracks.empty() || package.pkgTracks.front().pkgClips.empty() ||
        package.pkgTracks.front().pkgClips.front().pkgEffects.empty()) {
        return kLayerTypeMdEffect;
    }
    const std::string& name = package.pkgTracks.front().pkgClips.front().pkgEffects.front().pkgEffectName;
    if (name.empty()) return kLayerTypeMdEffect;

    std::shared_ptr<ET::ETEffect> effect = ET::ETEffectFactory::GetEffect(name);
    std::int32_t type = kLayerTypeMdEffect;
    // The order of the tests matters: an effect that carries both IMdSptrEffect and a motion-tile
    // interface counts as kLayerTypeMdSptrEffect.
    if (dynamic_cast<Modrel::IMdSptrEffect*>(effect.get())) {
        type = kLayerTypeMdSptrEffect;
    } else if (dynamic_cast<Modrel::IMdMotionTileEffect*>(effect.get()) ||
               dynamic_cast<ET::IMdMotionTileSptrEffect*>(effect.get())) {
        type = kLayerTypeMotionTileEffect;
    }
    // The effect was created only to be asked for its interfaces. Moving the pointer hands it to
    // the clean-up task, so effect must not be used after this; the answer is already in type.
    orvik::StartDetached(nuvrel_convert_detail::CleanupDetachedEffect(std::move(effect)));
    return type;
}

// Everything CurveTransferMain throws stops here. The log line holds the parameter JSON, the
// message and the exception type, and the caller sees just an empty string.
std::string NuvrelDataConverterHelper::CurveTransfer(const std::string& paramJson, const std::string& effectPath,
                                                     const std::string& textureSizeStr) {
    try {
        return CurveTransferMain(paramJson, effectPath, textureSizeStr);
    } catch (const std::exception& e) {
        ZRLogger::LogError(std::string(kCurveErrorPrefix) + paramJson + ", Error: " + e.what() + " \n " +
                           nuvrel_convert_detail::ExceptionTypeName(e));
    } catch (...) {
        ZRLogger::LogError(std::string(kCurveErrorPrefix) + paramJson + ", Error: unknown failure \n ");
    }
    return std::string();
}

std::int32_t NuvrelDataConverterHelper::BlendModeTransfer(std::int32_t blendMode) noexcept {
    return NuvrelBlendMode2ZRBlendModeEnum(blendMode);
}

// A type without a counterpart throws std::invalid_argument, which is not caught here, unlike in
// BlendModeTransfer, where unknown numbers have a fallback.
std::int32_t NuvrelDataConverterHelper::DataTypeEnumTransfer(std::int32_t nuvrelParamType) {
    return static_cast<std::int32_t>(NuvrelParameterType2OrvikParameterType(static_cast<ET::ETParamType>(nuvrelParamType)));
}

// ---- Conversion ------------------------------------------------------------------------------------

std::string NuvrelDataConverterHelper::CurveTransferMain(const std::string& paramJson, const std::string& effectPath,
                                                         const std::string& textureSizeStr) {
    // Used solely to scale the "_Position" parameter in ProcessKeyframes, but parsed for every
    // parameter.
    const orvik::Vector2 textureSize = ExtensionMethold::vector2Value(textureSizeStr);
    const NuvrelPackage_EffectParameterEntity parameter = ParameterFromJsonText(paramJson, "CurveTransfer: parameter");
    std::int32_t type = parameter.pkgParamType;

    // A related parameter does not carry its value type itself; the type has to be looked up in
    // the package file. If the file is missing or holds no match, type keeps the parameter's own
    // number and the conversion goes on with that.
    if (parameter.ParamType() == ET::ETParamType::RelatedParameters) {
        if (!nuvrel_convert_detail::IsRegularFile(effectPath)) {
            ZRLogger::LogError(std::string(kRelatedNeedsPackageMessage) + parameter.pkgParamKey);
        } else {
            const NuvrelPackageEntity package = PackageFromJsonText(
                nuvrel_convert_detail::ReadWholeFile(effectPath, "CurveTransfer"),
                "CurveTransfer: package file \"" + effectPath + "\"");
            for (const auto& track : package.pkgTracks)
                for (const auto& clip : track.pkgClips)
                    for (const auto& effect : clip.pkgEffects) {
                        // Both the effect's guid and the parameter key must match, because two
                        // effects can use the same key. The search does not stop at a hit, so the
                        // last match wins.
                        if (effect.pkgEffectGuid != parameter.pkgEffectGuid) continue;
                        for (const auto& p : effect.pkgParameters)
                            if (p.pkgParamKey == parameter.pkgParamKey) type = p.pkgRelatedParameter.paramType;
                    }
        }
    }

    const std::string curveJson = ProcessParameter(parameter, type, textureSize);
    // Runs after ProcessParameter, so with two or more keyframes a type outside 0 to 4 has already
    // thrown in TypeToType. Type 4 is accepted there as Double but is stopped here.
    if (type < 0 || type > 3) {
        throw std::out_of_range("CurveTransfer: value type " + std::to_string(type) + " of parameter \"" +
                                parameter.pkgParamKey + "\" has no keyframe curve");
    }

    using namespace ZRCoreRender::Curve;
    switch (static_cast<ET::ETParamType>(type)) {
        case ET::ETParamType::Double:
        case ET::ETParamType::Int: {
            // Integer parameters keep fractional slopes and weights, so both read as real curves.
            const auto curves = AnimationCurveConvertHelper<double>::StringToAnimationCurve(curveJson);
            const auto keys = ZRAnimationCurveHelper::CreateFromAnimationCurve(curves.at(0));
            return ZRAnimationNativeHelper::ConvertZRAnimationCurveToLocalCurve(keys);
        }
        case ET::ETParamType::Color:
            // Color and the default branch differ only in the key type handed to the native
            // converter; after the range check above, the default is left with the one remaining
            // type.
            return nuvrel_convert_detail::FourComponentLocalCurve<orvik::Color>(curveJson);
        default:
            return nuvrel_convert_detail::FourComponentLocalCurve<orvik::Vector4>(curveJson);
    }
}

std::string NuvrelDataConverterHelper::ProcessParameter(const NuvrelPackage_EffectParameterEntity& parameter,
                                                        std::int32_t type, const orvik::Vector2& textureSize) {
    // A curve is built from segments between neighbouring keys, so fewer than two keys give no
    // text. This returns before TypeToType, so the type is not checked in that case.
    if (parameter.pkgParamKeyframes.size() < 2) return std::string();
    if (parameter.pkgParamKey == "_Opacity") {
        nlohmann::json kfs = nlohmann::json::array();
        for (const auto& k : parameter.pkgParamKeyframes) kfs.push_back(ToJson(k));
        ZRLogger::Log("_Opacity kfs: " + kfs.dump());
    }
    const ZRValueType vt = TypeToType(type);
    std::vector<std::vector<Keyframe_Transfer>> lists;
    ProcessKeyframes(lists, parameter, vt, textureSize);
    return KeyframesToString(lists, vt);
}

// Works segment by segment: keys i-1 and i supply the end values, and the easing text of key i-1
// supplies the shape. Each segment fills the outgoing side of its start key and the incoming side
// of its end key, so an inner key shared by two adjoining segments gets its two sides in two
// passes.
void NuvrelDataConverterHelper::ProcessKeyframes(std::vector<std::vector<Keyframe_Transfer>>& lists,
                                                 const NuvrelPackage_EffectParameterEntity& parameter, ZRValueType vt,
                                                 const orvik::Vector2& textureSize) {
    // The number of floats returned fixes how many component lists CreateXYZ makes: one for Double
    // and Int, four for Vector4 and Color.
    const auto values = [&](const NuvrelPackage_EffectParameterKeyframeEntity& k) -> std::vector<float> {
        switch (vt) {
            case ZRValueType::Double:
                return {ExtensionMethold::floatValue(k.pkgValue)};
            case ZRValueType::Int:
                return {static_cast<float>(ExtensionMethold::intValue(k.pkgValue))};
            case ZRValueType::Vector4: {
                orvik::Vector4 v = ExtensionMethold::vector4Value(k.pkgValue);
                // Positions are multiplied by the texture size, z and w are left alone. With a
                // 1920 x 1080 texture, x = 0.5 and y = 0.25 become 960 and 270.
                if (parameter.pkgParamKey == "_Position") {
                    v.x *= textureSize.x;
                    v.y *= textureSize.y;
                }
                return {v.x, v.y, v.z, v.w};
            }
            case ZRValueType::Color: {
                const orvik::Color c = ExtensionMethold::rawColorValue(k.pkgValue);
                return {c.r, c.g, c.b, c.a};
            }
            default:
                throw std::invalid_argument(kUnknownDataTypeMessage);
        }
    };

    const auto& kfs = parameter.pkgParamKeyframes;
    std::vector<std::pair<std::size_t, std::size_t>> lastPairs;
    for (std::size_t i = 1; i < kfs.size(); ++i) {
        const auto& k0 = kfs[i - 1];
        const auto& k1 = kfs[i];
        // The mode is read from the segment's end key, while the easing below comes from its start
        // key. A segment with another mode adds no keys; if no segment qualifies, the lists stay
        // empty and the final text is empty too.
        if (k1.pkgCurveMode != 1) continue;
        const auto t0 = static_cast<float>(k0.pkgTime);
        const auto t1 = static_cast<float>(k1.pkgTime);
        // Compared after the cast to float, since t1 - t0 is the divisor below and two times that
        // round to the same float would make it zero. The negated form also rejects NaN.
        if (!(t1 > t0)) {
            throw std::invalid_argument("parameter \"" + parameter.pkgParamKey + "\": keyframe " + std::to_string(i) +
                                        " at " + std::to_string(k1.pkgTime) + " s does not follow keyframe " +
                                        std::to_string(i - 1) + " at " + std::to_string(k0.pkgTime) + " s");
        }
        const SegmentEasing easing = StringToKeyframe(k0.pkgCurve);
        const std::vector<float> v0 = values(k0);
        const std::vector<float> v1 = values(k1);
        const auto pairs = CreateXYZ(lists, v0.size());
        for (std::size_t c = 0; c < v0.size(); ++c) {
            // Easing slopes are relative to a unit square, so they are scaled by the average
            // change per second. From 10 at 0 s to 30 at 2 s delta is 10; the easing
            // "0.25,0.5|0.75,1" has outSlope 2 and inSlope 0, giving an outTangent of 20 and an
            // inTangent of 0. Weights are fractions of the segment and need no scaling.
            const float delta = (v1[c] - v0[c]) / (t1 - t0);
            Keyframe_Transfer& first = lists[c][pairs[c].first];
            first.time = t0;
            first.value = v0[c];
            first.outWeight = easing.outWeight;
            first.outTangent = easing.outSlope * delta;
            // The very first key has no segment before it, so its incoming side copies the
            // outgoing one. For later keys the incoming side was set by the preceding segment and
            // must not be overwritten.
            if (first.orderIndex == 0) {
                first.inTangent = first.outTangent;
                first.inWeight = easing.outWeight;
            }
            Keyframe_Transfer& second = lists[c][pairs[c].second];
            second.time = t1;
            second.value = v1[c];
            second.inTangent = easing.inSlope * delta;
            second.inWeight = easing.inWeight;
        }
        lastPairs = pairs;
    }
    // The counterpart at the other end: the final key has no segment after it, so its outgoing
    // side copies the incoming one. When no segment was converted, lastPairs is empty and nothing
    // happens.
    for (std::size_t c = 0; c < lastPairs.size(); ++c) {
        Keyframe_Transfer& last = lists[c][lastPairs[c].second];
        last.outTangent = last.inTangent;
        last.outWeight = last.inWeight;
    }
}

// Makes room for one more segment and returns, per component, the indices of its start and end
// key. Segments share their border key, so three calls give (0,1), (1,2) and (2,3) over four keys.
// Indices are returned rather than references because a later push_back may move the list's
// storage.
std::vector<std::pair<std::size_t, std::size_t>> NuvrelDataConverterHelper::CreateXYZ(
    std::vector<std::vector<Keyframe_Transfer>>& lists, std::size_t componentCount) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    pairs.reserve(componentCount);
    if (lists.empty()) {
        lists.resize(componentCount);
        for (auto& list : lists) {
            Keyframe_Transfer a;
            a.orderIndex = 0;
            Keyframe_Transfer b;
            b.orderIndex = 1;
            list = {a, b};
            pairs.emplace_back(0, 1);
        }
        return pairs;
    }
    if (lists.size() < componentCount) {
        throw std::out_of_range("CreateXYZ: " + std::to_string(componentCount) + " component lists needed, " +
                                std::to_string(lists.size()) + " held");
    }
    for (std::size_t c = 0; c < componentCount; ++c) {
        auto& list = lists[c];
        if (list.empty()) throw std::out_of_range("CreateXYZ: component list " + std::to_string(c) + " is empty");
        Keyframe_Transfer next;
        // Numbering goes on from the last key, so orderIndex 0 stays unique to the first key,
        // which ProcessKeyframes relies on when it mirrors the incoming side.
        next.orderIndex = list.back().orderIndex + 1;
        list.push_back(next);
        pairs.emplace_back(list.size() - 2, list.size() - 1);
    }
    return pairs;
}

// Reads the two inner control points of a cubic easing, "x1,y1|x2,y2", whose ends are (0,0) and
// (1,1), and turns each handle into a slope and a weight. An empty text stands for the straight
// line.
NuvrelDataConverterHelper::SegmentEasing NuvrelDataConverterHelper::StringToKeyframe(std::string_view curve) {
    const std::string text = curve.empty() ? std::string("0,0|1,1") : std::string(curve);
    static const std::regex run("[^,|]+");
    // Numbers that are absent stay 0 and anything after the fourth is ignored.
    float p[4] = {0, 0, 0, 0};
    std::size_t n = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), run); it != std::sregex_iterator() && n < 4; ++it)
        p[n++] = ExtensionMethold::floatValue(it->str());
    const float x1 = p[0], y1 = p[1], x2 = p[2], y2 = p[3];
    // The smallest positive float, so the two tests below accept practically nothing but an exact
    // sum of 0 or 2.
    constexpr float epsilon = std::numeric_limits<float>::denorm_min();

    SegmentEasing e;
    // A handle lying on its end point, as in "0,0|1,1", has no direction of its own. It gets slope
    // 1 and a weight of a third, which is the cubic form of a straight line.
    if (std::fabs(x1 + y1) <= epsilon) {
        e.outSlope = 1.0f;
        e.outWeight = 0.33333f;
    } else {
        // The lower bound keeps the division finite for a vertical handle: x1 = 0 and y1 = 0.3
        // give weight 0.015 and slope 20.
        e.outWeight = std::max(0.015f, x1);
        e.outSlope = y1 / e.outWeight;
    }
    if (std::fabs(x2 + y2 - 2.0f) <= epsilon) {
        e.inSlope = 1.0f;
        e.inWeight = 0.33333f;
    } else {
        // Mirrors the outgoing side, measured back from (1,1). The cap on x2 keeps the weight at
        // 0.015 or more: x2 = 1 and y2 = 0.4 give a slope of about 0.6 / 0.015 = 40.
        e.inWeight = 1.0f - std::min(0.985f, x2);
        e.inSlope = (1.0f - y2) / e.inWeight;
    }
    return e;
}

// Scalars are written from list 0 alone; vector and color types are joined first through
// CombineCurves. Types that cannot be animated give an empty string, whereas a value missing from
// the switch throws.
std::string NuvrelDataConverterHelper::KeyframesToString(const std::vector<std::vector<Keyframe_Transfer>>& lists,
                                                         ZRValueType vt) {
    if (lists.empty()) return std::string();
    switch (vt) {
        case ZRValueType::Float:
        case ZRValueType::Double:
        case ZRValueType::Int: {
            ZRCoreRender::Curve::ZRKeyFrameArray<float> keys(lists[0].size());
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const Keyframe_Transfer& s = lists[0][i];
                keys[i].time = s.time;
                keys[i].value = s.value;
                keys[i].inSlope = s.inTangent;
                keys[i].inWeight = s.inWeight;
                keys[i].outSlope = s.outTangent;
                keys[i].outWeight = s.outWeight;
            }
            return nuvrel_convert_detail::KeyFramesJson(keys);
        }
        case ZRValueType::Bool:
        case ZRValueType::Vector2Int:
        case ZRValueType::Vector3Int:
        case ZRValueType::Matrix4x4:
        case ZRValueType::String:
        case ZRValueType::Image:
        case ZRValueType::Video:
            return std::string();
        case ZRValueType::Vector2:
        case ZRValueType::Vector3:
        case ZRValueType::Vector4:
        case ZRValueType::Color:
            return std::visit(
                [](const auto& keys) -> std::string {
                    // std::visit must compile for each alternative of the variant, and
                    // KeyFramesJson has no form for std::monostate, so if constexpr removes that
                    // call. The four types that lead here do not produce monostate.
                    if constexpr (std::is_same_v<std::decay_t<decltype(keys)>, std::monostate>) return std::string();
                    else return nuvrel_convert_detail::KeyFramesJson(keys);
                },
                CombineCurves(lists, vt));
        default:
            throw std::out_of_range("pType");
    }
}

// Selects the key type from the value type. A type that is not made of several components yields
// std::monostate instead of an error, leaving the reaction to the caller.
NuvrelDataConverterHelper::CombinedKeyFrames NuvrelDataConverterHelper::CombineCurves(
    const std::vector<std::vector<Keyframe_Transfer>>& lists, ZRValueType vt) {
    using nuvrel_convert_detail::JoinLists;
    switch (vt) {
        case ZRValueType::Vector2: return JoinLists<orvik::Vector2>(lists);
        case ZRValueType::Vector3: return JoinLists<orvik::Vector3>(lists);
        case ZRValueType::Vector4: return JoinLists<orvik::Vector4>(lists);
        case ZRValueType::Color: return JoinLists<orvik::Color>(lists);
        default: return std::monostate{};
    }
}

// The result is limited to Double, Int, Color and Vector4, exactly the types the value reader in
// ProcessKeyframes handles. A new case here needs one there too, or the conversion throws.
ZRValueType NuvrelDataConverterHelper::TypeToType(std::int32_t packageType) {
    switch (packageType) {
        case 0: return ZRValueType::Double;
        case 1: return ZRValueType::Int;
        case 2: return ZRValueType::Color;
        case 3: return ZRValueType::Vector4;
        case 4: return ZRValueType::Double;
        default:
            throw std::invalid_argument("package parameter type " + std::to_string(packageType) +
                                        " has no keyframe value type");
    }
}

// Total over all integers: a number without a case of its own ends as Normal, so there is no error
// to report and noexcept holds.
std::int32_t NuvrelDataConverterHelper::NuvrelBlendMode2ZRBlendModeEnum(std::int32_t blendMode) noexcept {
    using ZRCoreRender::ZRBlendModeEnum;
    ZRBlendModeEnum mode = ZRBlendModeEnum::Normal;
    switch (static_cast<NuvrelBlendMode>(blendMode)) {
        case NuvrelBlendMode::Darken变暗: mode = ZRBlendModeEnum::Darken; break;
        case NuvrelBlendMode::Multiply正片叠底: mode = ZRBlendModeEnum::Multiply; break;
        case NuvrelBlendMode::ColorBurn颜色加深: mode = ZRBlendModeEnum::ColorBurn; break;
        case NuvrelBlendMode::LinearBurn经典颜色加深: mode = ZRBlendModeEnum::LinearBurn; break;
        case NuvrelBlendMode::Lighten变亮: mode = ZRBlendModeEnum::Lighten; break;
        case NuvrelBlendMode::Screen滤色: mode = ZRBlendModeEnum::Screen; break;
        case NuvrelBlendMode::ColorDodge颜色减淡: mode = ZRBlendModeEnum::ColorDodge; break;
        case NuvrelBlendMode::LinearDodge线性减淡: mode = ZRBlendModeEnum::LinearDodge; break;
        case NuvrelBlendMode::Overlay叠加: mode = ZRBlendModeEnum::Overlay; break;
        case NuvrelBlendMode::SoftLight柔光: mode = ZRBlendModeEnum::SoftLight; break;
        case NuvrelBlendMode::HardLight强光: mode = ZRBlendModeEnum::HardLight; break;
        case NuvrelBlendMode::LinearLight线性光: mode = ZRBlendModeEnum::LinearLight; break;
        case NuvrelBlendMode::VividLight亮光: mode = ZRBlendModeEnum::VividLight; break;
        case NuvrelBlendMode::PinLight点光: mode = ZRBlendModeEnum::PinLight; break;
        case NuvrelBlendMode::HardMix实色混合: mode = ZRBlendModeEnum::HardMix; break;
        case NuvrelBlendMode::Difference差值: mode = ZRBlendModeEnum::Difference; break;
        case NuvrelBlendMode::Exclusion排除: mode = ZRBlendModeEnum::Exclusion; break;
        case NuvrelBlendMode::Subtract减去: mode = ZRBlendModeEnum::Subtract; break;
        case NuvrelBlendMode::Mask遮罩: mode = ZRBlendModeEnum::AlphaMask; break;
        case NuvrelBlendMode::Mask反转遮罩: mode = ZRBlendModeEnum::AlphaInverseMask; break;
        case NuvrelBlendMode::Mask亮度遮罩: mode = ZRBlendModeEnum::LightMask; break;
        case NuvrelBlendMode::Mask反转亮度遮罩: mode = ZRBlendModeEnum::LightInverseMask; break;
        // Normal, Lerp and Add (the package's add is drawn as a normal layer), and every other number.
        default: mode = ZRBlendModeEnum::Normal; break;
    }
    return static_cast<std::int32_t>(mode);
}

// RelatedParameters is reported as String because the type alone does not say what it refers to;
// CurveTransferMain finds that out from the package file. This mapping serves
// DataTypeEnumTransfer, while the curve path uses TypeToType.
ZRValueType NuvrelDataConverterHelper::NuvrelParameterType2OrvikParameterType(ET::ETParamType type) {
    switch (type) {
        case ET::ETParamType::Double: return ZRValueType::Double;
        case ET::ETParamType::Int: return ZRValueType::Int;
        case ET::ETParamType::Color: return ZRValueType::Color;
        case ET::ETParamType::Vector4: return ZRValueType::Vector4;
        case ET::ETParamType::String:
        case ET::ETParamType::RelatedParameters: return ZRValueType::String;
        default: throw std::invalid_argument(kUnsupportedTypeMessage);
    }
}

}  // namespace NuvrelDataModule
