/*
 * Turns the JSON of an effect package into live effects, prepared parameter values and loaded
 * resources, and gives those back at cleanup. Prepare drives it: the text becomes a tree of
 * tracks, clips and effects, then each effect is created, loaded and handed its parameters in
 * document order. Values go both to the effect and into _effectPackageParameters, from which a
 * frame's values are later derived; related-parameter roots and video sources get tables of their
 * own. Images from the loader are noted in loadedImages_, which a new preparation, Cleanup or the
 * destructor empties back into the loader. The frame count follows the current layer parameters
 * and announces its changes through OnTotalFrameCountHasChanged.
 */
#include "effects/framework/layers/ZRModrelRenderLayerBase.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "common/CallNative.h"
#include "common/ExtensionMethold.h"
#include "common/ZRLogger.h"
#include "common/debug/RuntimeLog.h"
#include "common/effects/COMString.h"
#include "effects/framework/core/ETParamNumber.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "project/params/ZRLayerParameters.h"
#include "render/loaders/ZRImageARCCLoader.h"
#include "render/video/ZRVideoDescription.h"

namespace zr_modrel_layer_detail {

using nlohmann::json;
using Layer = ZRModrelRenderLayerBase;

// Marked noreturn so that the readers below can call it where a value would otherwise have to be
// returned. All malformed input therefore ends in one exception type whose text names the place in
// the document.
[[noreturn]] void Fail(const std::string& what) {
    throw std::invalid_argument("ZRModrelRenderLayerBase: the effect-package layer JSON " + what);
}

// The member `key` of the object `where` names; a missing key or a non-object fails.
const json& Member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) Fail("has " + where + " that is not an object");
    const auto it = object.find(key);
    if (it == object.end()) Fail("lacks the key \"" + std::string(key) + "\" in " + where);
    // The reference points into the caller's document and is valid only while that document lives,
    // so the readers copy out what they keep.
    return *it;
}

// An empty array passes; only a missing key or another JSON type fails.
const json& ArrayMember(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    if (!value.is_array()) Fail("has a \"" + std::string(key) + "\" in " + where + " that is not an array");
    return value;
}

// The text form of a JSON value: a string as it is, null as "", anything else as its JSON text.
std::string TextOf(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    // The number 1.5 gives "1.5" and true gives "true", so a package may write a value either bare
    // or quoted and both reach the same text parser.
    return value.dump();
}

// Goes through the text form, so 3 and "3" are read alike. The parser's own failure is caught and
// rethrown with the key, the place and the offending text.
std::int32_t IntMember(const json& object, const char* key, const std::string& where) {
    const std::string text = TextOf(Member(object, key, where));
    try {
        return ExtensionMethold::intValue(text);
    } catch (const std::exception& e) {
        Fail("has a \"" + std::string(key) + "\" in " + where + " that is not an integer (\"" + text + "\"): " + e.what());
    }
}

float FloatMember(const json& object, const char* key, const std::string& where) {
    const std::string text = TextOf(Member(object, key, where));
    try {
        return ExtensionMethold::floatValue(text);
    } catch (const std::exception& e) {
        Fail("has a \"" + std::string(key) + "\" in " + where + " that is not a number (\"" + text + "\"): " + e.what());
    }
}

std::string TextMember(const json& object, const char* key, const std::string& where) {
    return TextOf(Member(object, key, where));
}

orvik::Vector4 VectorMember(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    // The member's name is added to the place, so a bad component is reported as lying in, say,
    // "min_Vector4" and not just in the parameter around it.
    const std::string inner = where + " \"" + key + "\"";
    return {FloatMember(value, "x", inner), FloatMember(value, "y", inner), FloatMember(value, "z", inner),
            FloatMember(value, "w", inner)};
}

// Fills min and max by the value type: 0 double and 1 int into x, 3 a vector; others stay zero.
void ReadRange(const json& object, std::int32_t type, const char* minDouble, const char* maxDouble, const char* minInt,
               const char* maxInt, const char* minVector, const char* maxVector, const std::string& where,
               orvik::Vector4& min, orvik::Vector4& max) {
    // Both ends are zeroed before the type is looked at, so y, z and w stay zero for a number and
    // a type without a range needs none of the range keys.
    min = max = orvik::Vector4{0, 0, 0, 0};
    switch (type) {
        case 0:
            min.x = FloatMember(object, minDouble, where);
            max.x = FloatMember(object, maxDouble, where);
            break;
        case 1:
            min.x = static_cast<float>(IntMember(object, minInt, where));
            max.x = static_cast<float>(IntMember(object, maxInt, where));
            break;
        case 3:
            min = VectorMember(object, minVector, where);
            max = VectorMember(object, maxVector, where);
            break;
        default:
            break;
    }
}

// Reads one parameter record. Name, type and value are required for every kind; with full set, a
// RelatedParameters record must also carry its range and targets. Without full, as for the
// after-parameters, that part is not even looked for.
Layer::ZR_Modrel_parameters ReadParameter(const json& object, const std::string& where, bool full) {
    Layer::ZR_Modrel_parameters p;
    p.name = TextMember(object, "pkgParamKey", where);
    p.valueType = IntMember(object, "pkgParamType", where);
    p.value = TextMember(object, "pkgParamValue", where);
    if (!full || p.valueType != static_cast<std::int32_t>(ET::ETParamType::RelatedParameters)) return p;

    p.hasRelateParameters = true;
    const std::string relatedWhere = where + " \"pkgRelatedParameter\"";
    const json& related = Member(object, "pkgRelatedParameter", where);
    // The record's valueType only says that it is a related root. relateType is the kind its own
    // value has, and it decides which pair of range keys is read.
    p.relateType = IntMember(related, "paramType", relatedWhere);
    ReadRange(related, p.relateType, "min_Double", "max_Double", "min_Int", "max_Int", "min_Vector4", "max_Vector4",
              relatedWhere, p.minValue, p.maxValue);
    const json& targets = ArrayMember(related, "paramRelatedParameters", relatedWhere);
    // The list is created before the loop, so a root with no targets holds an empty list, which
    // differs from the absent list of an ordinary parameter.
    auto& list = p.relateParameters.emplace();
    list.reserve(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::string targetWhere = relatedWhere + " target " + std::to_string(i);
        const json& t = targets[i];
        Layer::ZR_Modrel_RelateParameter r;
        r.name = TextMember(t, "paramKey", targetWhere);
        r.effectID = TextMember(t, "guid", targetWhere);
        r.paramType = IntMember(t, "paramType", targetWhere);
        // Each target has its own type and range, independent of the root's: a double root may
        // drive an int target, in which case the int keys are read here.
        ReadRange(t, r.paramType, "minValue_Double", "maxValue_Double", "minValue_Int", "maxValue_Int",
                  "minValue_Vector4", "maxValue_Vector4", targetWhere, r.minValue, r.maxValue);
        list.push_back(std::move(r));
    }
    return p;
}

std::vector<Layer::ZR_Modrel_parameters> ReadParameters(const json& effect, const char* key, const std::string& where,
                                                        bool full) {
    const json& array = ArrayMember(effect, key, where);
    std::vector<Layer::ZR_Modrel_parameters> list;
    list.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
        list.push_back(ReadParameter(array[i], where + " " + key + "[" + std::to_string(i) + "]", full));
    return list;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The length test must come first: for a text shorter than the suffix the subtraction would
    // wrap around and substr would throw. For "a.mp4" and ".mp4" the compared part starts at 5 - 4
    // = 1.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Gives one reference of each image back to the image loader (a loader released meanwhile
// holds none of them).
void GiveBackImages(std::vector<std::shared_ptr<orvik::gpu::Texture2D>> images) noexcept {
    if (images.empty() || !ZRImageARCCLoader::HasInstance()) return;
    try {
        const auto loader = ZRImageARCCLoader::Instance();
        // The unload is started and not awaited, because this function also runs from destructors,
        // where nothing can be awaited.
        for (auto& image : images) loader->UnloadImage(std::move(image), false).Forget();
    } catch (const std::exception& e) {
        ZRLogger::LogError(std::string("ZRModrelRenderLayerBase: giving back the package images failed: ") + e.what());
    }
}

// Gives the images back when it goes (the earlier preparation's, once the new tables stand).
struct ImagesGivenBackLater {
    std::vector<std::shared_ptr<orvik::gpu::Texture2D>> images;
    // As a destructor this covers every way out of Prepare: success, an unknown effect, or an
    // exception from the conversion or a load.
    ~ImagesGivenBackLater() { GiveBackImages(std::move(images)); }
};

// A value text parsed as the kind: double, int, colour or 4-vector; none for any other kind.
ET::ETParamValue ParseTyped(std::int32_t type, const std::string& text) {
    switch (static_cast<ET::ETParamType>(type)) {
        case ET::ETParamType::Double: return COMString::TuDouble(text);
        case ET::ETParamType::Int: {
            // Held to the parameter limit before it becomes an int; a text that is no finite
            // number stays a double, which the effect refuses naming the parameter and value.
            const double v = COMString::TuDouble(text);
            if (const auto bounded = ET::BoundedParamInt(v)) return *bounded;
            return v;
        }
        case ET::ETParamType::Color: return COMString::TuColor(text);
        case ET::ETParamType::Vector4: return COMString::TuVector4(text);
        // Any other kind has no text form to parse here and yields the empty value.
        default: return std::monostate{};
    }
}

std::string Lower(std::string text) {
    // Only the ASCII letters A to Z change. Bytes of multi-byte characters in a path pass through
    // untouched, and the result does not depend on the process locale.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

}  // namespace zr_modrel_layer_detail

// Covers a layer destroyed without Cleanup. After a Cleanup the list is already empty and nothing
// is given back twice.
ZRModrelRenderLayerBase::~ZRModrelRenderLayerBase() { ReleaseLoadedImages(); }

// Builds the whole record tree or throws std::invalid_argument; a partly read package is never
// returned. Tracks, clips and effects keep their order in the arrays, which is the order in which
// Prepare creates the effects.
ZRModrelRenderLayerBase::ZREffectRenderLayerData ZRModrelRenderLayerBase::ConvertJsonToLayerData(
    const std::string& json) {
    using namespace zr_modrel_layer_detail;
    const auto started = std::chrono::steady_clock::now();

    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        Fail(std::string("does not parse: ") + e.what());
    }
    ZREffectRenderLayerData data;
    const nlohmann::json& tracks = ArrayMember(root, "pkgTracks", "the layer object");
    data.pkgTracks.reserve(tracks.size());
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        // These place texts grow with the nesting, so a failure names its spot, for example "track
        // 0 clip 2 effect 1 pkgParameters[3]".
        const std::string trackWhere = "track " + std::to_string(t);
        ZR_Modrel_zrmTracks track;
        track.guid = TextMember(tracks[t], "pkgTrackGuid", trackWhere);
        const nlohmann::json& clips = ArrayMember(tracks[t], "pkgClips", trackWhere);
        for (std::size_t c = 0; c < clips.size(); ++c) {
            const std::string clipWhere = trackWhere + " clip " + std::to_string(c);
            ZR_Modrel_zrmClips clip;
            clip.guid = TextMember(clips[c], "pkgClipGuid", clipWhere);
            const nlohmann::json& effects = ArrayMember(clips[c], "pkgEffects", clipWhere);
            for (std::size_t e = 0; e < effects.size(); ++e) {
                const std::string effectWhere = clipWhere + " effect " + std::to_string(e);
                ZR_Modrel_zrmEffect effect;
                effect.name = TextMember(effects[e], "pkgEffectName", effectWhere);
                effect.guid = TextMember(effects[e], "pkgEffectGuid", effectWhere);
                // The two lists differ in the last argument: only ordinary parameters may be
                // related roots with ranges and targets.
                effect.parameters = ReadParameters(effects[e], "pkgParameters", effectWhere, true);
                effect.afterParameters = ReadParameters(effects[e], "pkgAfterParameteres", effectWhere, false);
                clip.effects.push_back(std::move(effect));
            }
            track.clips.push_back(std::move(clip));
        }
        data.pkgTracks.push_back(std::move(track));
    }

    // Whole milliseconds, as the runtime's stopwatch reports them.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    RuntimeLog::Log("JsonData转换完成,转换耗时:" + std::to_string(ms.count()) + "ms");
    return data;
}

// Rebuilds the layer from a package text. Answers true once every effect is loaded and filled, and
// false for an empty text or an effect the factory does not know; malformed JSON and failing loads
// come out as exceptions.
orvik::Task<bool> ZRModrelRenderLayerBase::Prepare(std::string json) {
    // Leaves before anything is touched, so an earlier preparation stays in force.
    if (json.empty()) co_return false;
    // The text is not moved into the base, since it is parsed again further down.
    co_await ZRRenderLayerBase::Prepare(json);

    // The images of an earlier preparation are given back once the new tables stand (or the
    // preparation failed), so an image both use is not reloaded.
    zr_modrel_layer_detail::ImagesGivenBackLater earlier{std::move(loadedImages_)};
    // A moved-from vector has no guaranteed content. Clearing it makes sure that the list holds
    // only images loaded by this preparation, as LoadUrlInput appends to it.
    loadedImages_.clear();

    _childCacheManager = std::make_shared<Modrel::ETRenderTextureCacheManager>();
    // Replaces any earlier table with an empty one.
    _cacheEffects.emplace();
    _effectPackageParameters.clear();
    _relateParameters.clear();
    // The walk reads its own copy of the records: the layer's copy may be replaced while an
    // effect or a resource loads.
    const ZREffectRenderLayerData data = ConvertJsonToLayerData(json);
    _orgData = data;
    _videoSourceDic.clear();

    for (const auto& track : data.pkgTracks) {
        for (const auto& clip : track.clips) {
            for (const auto& effectData : clip.effects) {
                EffectPtr effect = ET::ETEffectFactory::GetEffect(effectData.name);
                if (!effect) {
                    // Without a table the layer's render copies its source through, so one unknown
                    // effect disables the whole package instead of leaving it half drawn. Images
                    // loaded so far stay in loadedImages_ until the next preparation, Cleanup or
                    // destruction.
                    _cacheEffects.reset();
                    ZRLogger::Log("【特效层】加载特效错误，未发现" + effectData.name);
                    co_return false;
                }
                co_await effect->LoadEffectAsync("");

                // The entry is made even for an effect without parameters, and before any value is
                // added: the Find calls below dereference their result unchecked and rely on it.
                _effectPackageParameters.Add(effectData.guid, {});
                for (const auto& record : effectData.parameters) {
                    const auto type = static_cast<ET::ETParamType>(record.valueType);
                    // Accepts kinds 0 to 13 except the three named ones. A skipped record creates
                    // no entity, so neither the effect nor the table hears of it.
                    if (record.valueType < 0 || record.valueType > 13 || type == ET::ETParamType::String ||
                        type == ET::ETParamType::LayerInput || type == ET::ETParamType::AutoCreateInput)
                        continue;
                    auto entity = std::make_shared<ET::ETEffectParamEntity>();
                    entity->paramKey = record.name;
                    entity->shaderPropertyID = ET::ETShaderFactory::GetShaderPropertyID(record.name);
                    entity->paramType = type;
                    // Must run before the effect gets the entity, because it fills the value and,
                    // for a related root, also replaces the type set just above.
                    co_await PrepareParameterValue(effectData, record, *entity);
                    effect->UpdateEffectParameterAsync(entity);
                    // Looked up again: the awaited resource load may not hold a reference across.
                    _effectPackageParameters.Find(effectData.guid)->push_back(std::move(entity));
                }
                // A resource file the package leaves at the effect's default is named by the
                // default text; it is kept with the package's values so that each frame
                // resolves it against the resource folder exactly like a value the package set.
                for (const auto& schema : effect->OrgParameters()) {
                    if (!schema || schema->paramType != ET::ETParamType::UrlData) continue;
                    const auto* text = std::get_if<std::string>(&schema->paramValue);
                    if (!text || text->empty()) continue;
                    // Any record with the same name counts as set, whatever its type, including
                    // one the filter above skipped. The default is added only when the package
                    // does not mention the key at all.
                    const bool set = std::any_of(effectData.parameters.begin(), effectData.parameters.end(),
                                                 [&](const ZR_Modrel_parameters& r) { return r.name == schema->paramKey; });
                    if (set) continue;
                    auto entity = std::make_shared<ET::ETEffectParamEntity>();
                    entity->paramKey = schema->paramKey;
                    entity->shaderPropertyID = schema->shaderPropertyID;
                    entity->paramType = ET::ETParamType::UrlData;
                    entity->paramValue = *text;
                    effect->UpdateEffectParameterAsync(entity);
                    _effectPackageParameters.Find(effectData.guid)->push_back(std::move(entity));
                }
                for (const auto& record : effectData.afterParameters) {
                    // After-parameters go to the effect alone and not into
                    // _effectPackageParameters, so they take no part in deriving a frame's values.
                    // Of these only CacheSave carries a value; for the rest the key and the type
                    // are enough.
                    auto entity = std::make_shared<ET::ETEffectParamEntity>();
                    entity->paramKey = record.name;
                    entity->paramType = static_cast<ET::ETParamType>(record.valueType);
                    if (entity->paramType == ET::ETParamType::CacheSave) entity->paramValue = record.value;
                    effect->UpdateEffectParameterAfterAsync(entity);
                }
                // Comes last because the pointer is moved away here, and because an effect should
                // enter the table only with all its parameters delivered.
                _cacheEffects->Add(effectData.guid, std::move(effect));
            }
        }
    }
    co_return true;
}

// Fills the entity from the record by kind. The arguments are references held across an await, so
// the caller must keep them alive until the task ends; Prepare does so by awaiting it at once with
// records from its own copy.
orvik::Task<void> ZRModrelRenderLayerBase::PrepareParameterValue(const ZR_Modrel_zrmEffect& effect,
                                                                 const ZR_Modrel_parameters& record,
                                                                 ET::ETEffectParamEntity& entity) {
    using ET::ETParamType;
    using zr_modrel_layer_detail::ParseTyped;
    switch (static_cast<ETParamType>(record.valueType)) {
        case ETParamType::Double:
        case ETParamType::Int:
        case ETParamType::Color:
        case ETParamType::Vector4:
            entity.paramValue = ParseTyped(record.valueType, record.value);
            break;
        case ETParamType::UrlInput:
            entity.paramValue = co_await LoadUrlInput(effect.guid, record.name, record.value);
            break;
        case ETParamType::CacheInput:
        case ETParamType::CacheSave:
        case ETParamType::UrlData:
            // Stays text: a cache name or resource name is resolved later and needs no loading at
            // this point.
            entity.paramValue = record.value;
            break;
        case ETParamType::RelatedParameters:
            entity.paramValue = ParseTyped(record.relateType, record.value);
            // The effect is to see an ordinary parameter, so the entity takes the root's value
            // kind. With relateType 0 and value "0.5" it becomes a Double of 0.5, while the full
            // record with range and targets is kept below for driving the targets each frame.
            entity.paramType = static_cast<ETParamType>(record.relateType);
            // Keyed by parameter and effect together, since two effects may use the same parameter
            // key.
            _relateParameters.Set(ParameterName(record.name, effect.guid), record);
            break;
        default:  // RetainInput and MainInput: filled per frame by the render.
            break;
    }
}

// Chooses by file ending: a video registers a source and yields the empty value, an ".svd" file
// yields its path as text, anything else is loaded as an image. A missing image is logged and
// replaced by white, so it does not stop the preparation.
orvik::Task<ET::ETParamValue> ZRModrelRenderLayerBase::LoadUrlInput(const std::string& effectGuid,
                                                                     const std::string& paramKey,
                                                                     const std::string& value) {
    using namespace zr_modrel_layer_detail;
    // No resource named: the folder itself is no image.
    if (value.empty()) {
        ZRLogger::LogError("特效图片资源加载失败:" + DefaultResourcesPath());
        co_return ET::ETParamValue{ET::ETTexturePtr(orvik::gpu::Texture2D::whiteTexture())};
    }
    // Refuses a value that would leave the resource folder (absolute, drive, "..").
    const std::string path = ResolveResourcePath(value);
    // The lowered text serves only the comparison of endings, so "A.MP4" counts as a video.
    // Loading uses the path in its original case, which matters on case-sensitive file systems.
    const std::string lower = Lower(path);

    if (EndsWith(lower, ".mp4")) {
        try {
            // The host is asked with the value as the package wrote it, not with the resolved
            // path.
            const auto answer = CallNative::GetVideoSourceDescription(effectGuid, paramKey, value);
            if (!answer) throw std::runtime_error("the host answered no video description");
            const ZRVideoDescription description = ZRVideoDescription::Parse(*answer);
            if (const std::string why = description.InvalidReason(); !why.empty())
                throw std::runtime_error("effect '" + effectGuid + "' parameter '" + paramKey +
                                         "': the host's video description is refused: " + why);
            auto source = std::make_shared<ZRVideoSource>(description);
            // Reached only after the description has parsed and passed its check, so this
            // preparation registers no refused video.
            _videoSourceDic.Set(ParameterName(paramKey, effectGuid), std::move(source));
        } catch (const std::exception& e) {
            // A failed video is only logged: the package still prepares, with no source registered
            // for this parameter.
            ZRLogger::LogError("特效MP4资源加载失败:" + value + ",信息：" + e.what());
        }
        // Success and failure both answer the empty value, because the picture changes with the
        // render time and is fetched per frame from the registered source.
        co_return ET::ETParamValue{};
    }
    if (EndsWith(lower, ".svd")) co_return ET::ETParamValue{path};

    std::shared_ptr<orvik::gpu::Texture2D> image = co_await ZRImageARCCLoader::Instance()->LoadImage(path, false);
    if (!image) {
        ZRLogger::LogError("特效图片资源加载失败:" + path);
        // The white texture does not come from the loader and is therefore not noted in
        // loadedImages_; giving it back there would return a reference never taken.
        co_return ET::ETParamValue{ET::ETTexturePtr(orvik::gpu::Texture2D::whiteTexture())};
    }
    // One entry per load, without removing duplicates: an image named by two parameters is listed
    // twice and given back twice, matching its two loads.
    loadedImages_.push_back(image);
    co_return ET::ETParamValue{ET::ETTexturePtr(std::move(image))};
}

orvik::Task<void> ZRModrelRenderLayerBase::Cleanup() {
    // A failing release of a cached texture does not keep the effects and images from going;
    // the failure is reported once they are gone.
    std::exception_ptr cacheFailure;
    if (_childCacheManager) {
        try {
            _childCacheManager->Clear();
        } catch (...) {
            cacheFailure = std::current_exception();
        }
    }
    if (_cacheEffects) {
        for (auto& [guid, effect] : *_cacheEffects) {
            // Each effect's cleanup is started without waiting for it, so Cleanup does not report
            // how it ends.
            if (effect) effect->Cleanup().Forget();
        }
        // Empties the table but leaves it present, unlike the reset in Prepare after an unknown
        // effect.
        _cacheEffects->clear();
    }
    ReleaseLoadedImages();
    // Thrown only after effects and images are released. As this is a coroutine, the exception
    // reaches whoever awaits the task, not the plain call.
    if (cacheFailure) std::rethrow_exception(cacheFailure);
    co_return;
}

void ZRModrelRenderLayerBase::ReleaseLoadedImages() noexcept {
    // The list is taken out first and the member left empty, so a second call, such as the
    // destructor's after Cleanup, finds nothing to give back.
    auto images = std::move(loadedImages_);
    loadedImages_.clear();
    zr_modrel_layer_detail::GiveBackImages(std::move(images));
}

// Does nothing here; a derived layer overrides it to drop whatever it cached per frame.
void ZRModrelRenderLayerBase::OnTotalFrameCountHasChanged(std::int32_t /*frameCount*/) {}

// Recomputes the clip's frame count from the current parameters, which must be set, and calls the
// hook only if the count or the rate really changed. An unusable duration throws before either
// field is altered.
void ZRModrelRenderLayerBase::UpdateFrameCountByDuration() {
    const ZRLayerParameters& parameters = RequireCurrentParameters("ZRModrelRenderLayerBase::UpdateFrameCountByDuration");
    const double duration = parameters.renderDuration();
    const double frameRate = parameters.renderFrameRate();
    // Multiplied in single precision and then rounded to the nearest whole number, with halves
    // going to the even one in the default rounding mode: 0.5 s at 25 fps is 12.5 and becomes 12.
    const float product = static_cast<float>(duration) * static_cast<float>(frameRate);
    const float rounded = std::nearbyint(product);
    // The limit becomes 2147483648 as a float, and the next smaller float is 2147483520, so
    // whatever passes leaves room for the + 1 below. NaN and infinity are stopped by the first
    // test, before the cast to int.
    if (!std::isfinite(rounded) || rounded < 0.0f ||
        rounded >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        throw std::invalid_argument("ZRModrelRenderLayerBase::UpdateFrameCountByDuration: the render duration " +
                                    ZRLogger::Format(duration) + " s at " + ZRLogger::Format(frameRate) +
                                    " fps gives no frame count");
    // Both the first and the last frame count: 2 s at 30 fps gives 60 and thus 61 frames, numbered
    // 0 to 60. A zero duration still has one frame.
    const std::int32_t count = static_cast<std::int32_t>(rounded) + 1;

    bool changed = false;
    if (count != _renderDurationFrameCount) {
        _renderDurationFrameCount = count;
        changed = true;
    }
    // Differences up to 0.1 are ignored, so 29.97 against a stored 30 changes nothing. The stored
    // rate then stays as it was, so small steps add up against it: from 24, a rate of 24.08 is
    // ignored but 24.16 is taken.
    if (std::abs(frameRate - _currentFPS) > 0.1) {
        _currentFPS = frameRate;
        changed = true;
    }
    // One call even if both values changed, and made after both are stored, so an override already
    // sees the new state.
    if (changed) OnTotalFrameCountHasChanged(_renderDurationFrameCount);
}
