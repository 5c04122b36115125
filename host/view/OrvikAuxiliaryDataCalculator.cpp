/*
 * Answers the host's geometry and parameter queries about entities as JSON text.
 * FetchProjectAuxiliaryData reads a batch of requests, turns each one's argument text into typed
 * records with the readers, and awaits the query selected by its data type. Most geometry queries
 * resolve the entity, obtain its parameter set for a given time, build matrices from it and
 * project points of a unit box. Replies are assembled as strings by the small writers at the top.
 * Malformed arguments are reported by exceptions, which end the whole batch, while several queries
 * answer an unknown entity with an empty list or the request's own values.
 */
#include "host/view/OrvikAuxiliaryDataCalculator.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MathfEx.h"
#include "common/NumberText.h"
#include "common/ZRLogger.h"
#include "host/HostJson.h"
#include "host/OrvikRenderEngine.h"
#include "host/ZRMessageRecords.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "project/entity/OrvikEntity.h"
#include "project/entity/ZREntityResolver.h"
#include "project/entity/ZRPreloadedFrameRenderData.h"
#include "project/parameters/IOrvikParameter.h"
#include "project/parameters/OrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "project/transform/MdTransform.h"
#include "render/renderer/ZRFrameRenderUtils.h"
#include "render/renderer/ZRLayerRenderer.h"

namespace {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using Json = nlohmann::json;
using Calc = OrvikAuxiliaryDataCalculator;
using OptionalText = Calc::OptionalText;

// ---- Reply writing -------------------------------------------------------------------------------

std::string AuxNumber(float v) {
    // JSON has no literal for NaN or infinity, so a non-finite value goes out as quoted text and
    // the reply still parses. A reader must therefore accept a string where it expects a number.
    if (!std::isfinite(v)) return "\"" + orvik::NumberText::FormatSinglePlain(v) + "\"";
    return orvik::NumberText::FormatSinglePlain(v);
}
std::string AuxTime(double v) {
    // Non-finite times are quoted for the same reason as in AuxNumber; finite ones keep double
    // precision.
    if (!std::isfinite(v)) return "\"" + orvik::NumberText::FormatDoubleWithPoint(v) + "\"";
    return orvik::NumberText::FormatDoubleWithPoint(v);
}
// The text is sanitised first because dump() throws on invalid UTF-8 by default. An absent text
// becomes the bare word null, not an empty string.
std::string AuxText(const OptionalText& t) { return t ? Json(ZRHostJson::SanitizeUtf8(*t)).dump() : "null"; }
std::string AuxV2(Vector2 v) { return "{\"x\":" + AuxNumber(v.x) + ",\"y\":" + AuxNumber(v.y) + "}"; }
std::string AuxV3(Vector3 v) {
    return "{\"x\":" + AuxNumber(v.x) + ",\"y\":" + AuxNumber(v.y) + ",\"z\":" + AuxNumber(v.z) + "}";
}
// The items must already be complete JSON values, since they are joined without quoting or
// escaping. An empty list gives [].
std::string AuxArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += items[i];
    }
    return out + "]";
}
std::string AuxListReply(const std::vector<std::string>& list, const OptionalText& source) {
    return "{\"newAnchorPointTransformationList\":" + AuxArray(list) + ",\"sourceEntity\":" + AuxText(source) + "}";
}

// ---- Argument reading ----------------------------------------------------------------------------

Json AuxParse(const std::string& text, std::string_view what) { return ZRHostJson::Parse(text, what); }

// A missing key and an explicit null both give no value, which callers can tell from an empty
// text. Any other type throws, with the record and key named in the message.
OptionalText AuxOptText(const Json& o, const char* key, std::string_view what) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return std::nullopt;
    if (!it->is_string())
        throw std::invalid_argument(std::string(what) + ": \"" + key + "\" must be a text, not " + it->type_name());
    return it->get<std::string>();
}

// Missing or null reads as 0, so a request may leave the field out; a number written as text is
// rejected, not converted.
float AuxFloat(const Json& o, const char* key, std::string_view what) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return 0.0f;
    if (!it->is_number())
        throw std::invalid_argument(std::string(what) + ": \"" + key + "\" must be a number, not " + it->type_name());
    return it->get<float>();
}

double AuxDouble(const Json& o, const char* key, std::string_view what) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return 0.0;
    if (!it->is_number())
        throw std::invalid_argument(std::string(what) + ": \"" + key + "\" must be a number, not " + it->type_name());
    return it->get<double>();
}

// A missing vector is (0, 0), and so is a missing component of a present one. The nested name
// makes errors precise: a bad x inside offset is reported under
// "JSON_GetEntityScreenOffset.offset".
Vector2 AuxVector2(const Json& o, const char* key, std::string_view what) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    if (!it->is_object())
        throw std::invalid_argument(std::string(what) + ": \"" + key + "\" must be a vector object, not " + it->type_name());
    const std::string inner = std::string(what) + "." + key;
    return Vector2(AuxFloat(*it, "x", inner), AuxFloat(*it, "y", inner));
}

// Hands back the same object it was given, so the parsed document must outlive the returned
// reference.
const Json& AuxObject(const Json& j, std::string_view what) {
    if (!j.is_object()) throw std::invalid_argument(std::string(what) + ": an item is a JSON " + j.type_name() + ", not an object");
    return j;
}

// JSON null counts as an empty list. Reading is all or nothing: one item that is not an object, or
// one badly typed field, throws and discards the items read before it.
template <class T, class Read>
std::vector<T> AuxList(const std::string& text, std::string_view what, Read read) {
    const Json j = AuxParse(text, what);
    std::vector<T> out;
    if (j.is_null()) return out;
    if (!j.is_array()) throw std::invalid_argument(std::string(what) + ": the argument is a JSON " + j.type_name() + ", not an array");
    for (const Json& item : j) out.push_back(read(AuxObject(item, what)));
    return out;
}

// ---- Geometry ------------------------------------------------------------------------------------

constexpr std::string_view kUnknownEntity = "---Entity不存在---";

// The order is a contract: CalculateLayerBounding maps indices 0 to 3 to the named corners of its
// reply, and GetEntityScreenOffset takes its edge vectors from indices 0, 1 and 2.
const std::vector<Vector2>& BoxCorners() {
    // left-bottom, left-top, right-top, right-bottom
    static const std::vector<Vector2> corners{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    return corners;
}

// Converts a pivot measured from the left-top corner with y downwards into the centred box with y
// upwards. A pivot of (0.5, 0.5) becomes (0, 0), and (0, 0) becomes (-0.5, 0.5), which is the
// left-top entry of BoxCorners.
Vector2 PivotInBox(const MdTransform& t) { return Vector2(t.localPivot().x - 0.5f, 0.5f - t.localPivot().y); }

struct LayerMatrices {
    Matrix4x4 model;
    Matrix4x4 world;
};

// The parameter set is taken by reference across a suspension, so the caller has to keep its
// shared pointer alive until the result arrives.
orvik::Task<LayerMatrices> AuxLayerMatrices(ZREntityResolver& resolver, OrvikEntityPtr entity, ZRLayerParameters& p) {
    LayerMatrices out;
    out.model = p.currentCompoundTransform()->localToWorldMatrixWithSize();
    const ZRRenderLayerType type = co_await resolver.GetLayerTypeIfLayerLoaded(entity);
    // For the two camera layer types the model is moved back along z by the look-at distance. This
    // has to come before the world product, so that both returned matrices describe the same moved
    // box.
    if (type == ZRRenderLayerType::Camera || type == ZRRenderLayerType::ObservationCamera)
        out.model(2, 3) -= p.cameraMatrices().lookAtDistance;
    // Matrices act on column vectors, so the product applies the model first, then the view, then
    // the projection.
    out.world = p.cameraMatrices().projection * p.cameraMatrices().view * out.model;
    co_return out;
}

void WarnNotInRenderTime(const std::string& guid, double renderTime) {
    ZRLogger::LogWarning("-------Entity" + guid + " 不存在于当前渲染时间:" + ZRLogger::Format(renderTime) + "ms-----");
}

// The third argument is the length of one frame, the reciprocal of the rate: 25 frames give 0.04.
// The frame rate must not be zero.
bool InRenderTime(const OrvikEntity& e, double time, double frameRate) {
    return OrvikEntityExtension::CheckIfInRenderTime(e, time, 1.0 / frameRate);
}

// The entity's parameter set in the frame resolved at the time; throws naming the query when
// `required` and the frame or the set is missing.
orvik::Task<std::shared_ptr<ZRLayerParameters>> AuxParameters(ZREntityResolver& resolver, OrvikEntityPtr entity,
                                                               double time, double frameRate, Vector2 renderSize,
                                                               Vector2 fullFrameSize, const char* query) {
    auto frame = co_await resolver.EnsureEntityFrameRenderData(entity, time, frameRate, renderSize, fullFrameSize);
    // The two kinds of absence differ. An unresolved frame throws here, while a frame without a
    // set for this entity yields null and leaves the decision to the caller: the pivot queries
    // throw, and the offset and translate queries return the request's values.
    if (!frame)
        throw std::runtime_error(std::string(query) + ": no resolved frame for the entity " + entity->guid + " at " +
                                 ZRLogger::Format(time));
    co_return frame->GetParameter(entity);
}

// Null stands for three cases alike: no provider, no "Translate" parameter, or a parameter without
// a curve.
std::shared_ptr<OrvikCurve<Vector3>> TranslateCurve(const std::shared_ptr<ZROrvikParameterProvider>& provider) {
    if (!provider) return nullptr;
    const auto parameter = provider->GetParameter<Vector3>("Translate");
    return parameter ? parameter->curve : nullptr;
}

// Returns a copy of the times, so the callers can suspend between keys without holding on to the
// curve's key list. The times are relative to the entity's timeline start, which the callers add.
std::vector<float> KeyTimes(const OrvikCurve<Vector3>& curve) {
    std::vector<float> times;
    const auto& keys = curve.KeyFrame();
    if (keys)
        for (const auto& k : *keys) times.push_back(k.time);
    return times;
}

// Rebuilds the parent's world transform for a space whose y axis points the other way. Flipping y
// negates the y translation and reverses a rotation about z, so a parent turned by 30 degrees
// enters as -30; the scale stays. Without translation the result suits differences between points,
// with it the result suits positions.
Matrix4x4 AuxParentFrame(const MdTransform& transform, bool withTranslation, const char* query) {
    const auto& parent = transform.parent();
    // A layer without a parent ends the query, as there is no frame to convert into.
    if (!parent) throw std::runtime_error(std::string(query) + ": the layer's transform has no parent");
    const Matrix4x4 g = parent->localToWorldMatrix();
    const Vector3 s = QRVD_RenderEngineBase::MathfEx::GetS(g);
    const orvik::Quaternion r = QRVD_RenderEngineBase::MathfEx::GetR(g);
    Vector3 t{};
    if (withTranslation) {
        t = QRVD_RenderEngineBase::MathfEx::GetT(g);
        t.y = -t.y;
    }
    return Matrix4x4::TRS(t, orvik::Quaternion::Inverse(r), s);
}

}  // namespace

// ---- Readers -------------------------------------------------------------------------------------

std::vector<OptionalText> Calc::GuidsFromJson(const std::string& text) {
    // A JSON null argument is treated as no guids. Entries inside the list may themselves be null,
    // and the queries look those up as an empty guid.
    auto list = ZRMessageRecords::TextListFromJson(text, "FetchProjectAuxiliaryData guids");
    return list ? std::move(*list) : std::vector<OptionalText>{};
}

// Fields left out take defaults: no entity, pivot (0, 0) and time 0.
std::vector<Calc::JSON_ZREntityNewPivotData> Calc::NewPivotListFromJson(const std::string& text) {
    constexpr std::string_view kWhat = "JSON_ZREntityNewPivotData";
    return AuxList<JSON_ZREntityNewPivotData>(text, kWhat, [&](const Json& o) {
        return JSON_ZREntityNewPivotData{AuxOptText(o, "sourceEntity", kWhat), AuxVector2(o, "newPivot", kWhat),
                                         AuxDouble(o, "renderTime", kWhat)};
    });
}

std::vector<Calc::JSON_ZRParameterObserverData> Calc::ParameterListFromJson(const std::string& text) {
    constexpr std::string_view kWhat = "JSON_ZRParameterObserverData";
    return AuxList<JSON_ZRParameterObserverData>(text, kWhat, [&](const Json& o) {
        return JSON_ZRParameterObserverData{AuxOptText(o, "sourceEntity", kWhat), AuxOptText(o, "parameterName", kWhat)};
    });
}

std::vector<Calc::JSON_ZRCameraFrameRenderData> Calc::CameraFrameListFromJson(const std::string& text) {
    constexpr std::string_view kWhat = "JSON_ZRCameraFrameRenderData";
    return AuxList<JSON_ZRCameraFrameRenderData>(text, kWhat, [&](const Json& o) {
        // The mode is read as a double and cut towards zero, so 1.0 and 1.9 both give 1.
        return JSON_ZRCameraFrameRenderData{AuxOptText(o, "sourceEntity", kWhat),
                                            static_cast<std::int32_t>(AuxDouble(o, "cameraMode", kWhat))};
    });
}

Calc::JSON_GetEntityScreenOffset Calc::ScreenOffsetFromJson(const std::string& text) {
    constexpr std::string_view kWhat = "JSON_GetEntityScreenOffset";
    const Json j = AuxParse(text, kWhat);
    // A single-object request has no empty form, so null is an error here, unlike in the list
    // readers. The explicit test gives it a message of its own before AuxObject would reject it.
    if (j.is_null()) throw std::invalid_argument("JSON_GetEntityScreenOffset: the argument is JSON null");
    const Json& o = AuxObject(j, kWhat);
    return JSON_GetEntityScreenOffset{AuxOptText(o, "sourceEntity", kWhat), AuxVector2(o, "offset", kWhat),
                                      AuxVector2(o, "canvasSize", kWhat), AuxVector2(o, "newPivot", kWhat),
                                      AuxVector2(o, "oldPivot", kWhat)};
}

Calc::JSON_ConvertEntityTranslateToScreenSpace Calc::ConvertTranslateFromJson(const std::string& text) {
    constexpr std::string_view kWhat = "JSON_ConvertEntityTranslateToScreenSpace";
    const Json j = AuxParse(text, kWhat);
    if (j.is_null()) throw std::invalid_argument("JSON_ConvertEntityTranslateToScreenSpace: the argument is JSON null");
    const Json& o = AuxObject(j, kWhat);
    // Both fields may be missing; the query then works with no entity and a translate of (0, 0).
    return JSON_ConvertEntityTranslateToScreenSpace{AuxOptText(o, "sourceEntity", kWhat), AuxVector2(o, "translate", kWhat)};
}

// ---- Queries -------------------------------------------------------------------------------------

orvik::Task<std::string> Calc::CalculateLayerBounding(ZREntityResolver& resolver, Vector2 F, Vector2 renderSize,
                                                      double frameRate, double renderTime, Vector2 C, Vector2 S,
                                                      std::vector<OptionalText> guids) {
    constexpr const char* kQuery = "CalculateLayerBounding";
    std::vector<std::string> items;
    for (const OptionalText& guid : guids) {
        const OrvikEntityPtr entity = co_await resolver.GetEntity(guid.value_or(std::string()));
        // An unknown guid fails the whole query, whereas an entity outside the render time, or one
        // without a frame, is only left out. The reply can therefore be shorter than the guid list
        // and has to be matched by sourceEntity, not by position.
        if (!entity) throw std::runtime_error(std::string(kQuery) + ": the entity " + guid.value_or("null") + " does not exist");
        if (!InRenderTime(*entity, renderTime, frameRate)) {
            WarnNotInRenderTime(entity->guid, renderTime);
            continue;
        }
        auto frame = co_await resolver.EnsureEntityFrameRenderData(entity, renderTime, frameRate, renderSize, F);
        if (!frame) continue;
        const auto p = frame->GetParameter(entity);
        if (!p) throw std::runtime_error(std::string(kQuery) + ": the frame holds no parameters for the entity " + entity->guid);
        const LayerMatrices m = co_await AuxLayerMatrices(resolver, entity, *p);
        bool isValid = true;
        // A corner with w at or below zero lies on or behind the projection's eye plane, so its
        // divided position means nothing. One such corner clears isValid for the layer, and the
        // negated comparison also catches NaN. The corners are still reported.
        for (const Vector2& b : BoxCorners()) {
            const Vector4 h = m.world * Vector4(b.x, b.y, 0.0f, 1.0f);
            if (!(h.w > 0.0f)) isValid = false;
        }
        const auto transform = p->currentCompoundTransform();
        std::vector<Vector2> corners = BoxCorners();
        // The corners are converted in place, first to texture space and then to screen space. The
        // order from BoxCorners has to survive both steps, because the reply picks its corners by
        // index.
        ZRFrameRenderUtils::ConvertPoints2TextureSpace(corners, F, m.world, transform->skew(), transform->skewAxis(), m.model);
        const auto screen = ZRFrameRenderUtils::Convert2DCanvasSpaceToScreenSpace(corners, F, C, S);
        // The pivot takes the same two conversions with the same matrices and skew as the corners,
        // which keeps it aligned with them on screen.
        const Vector2 pivot = ZRFrameRenderUtils::Convert2DCanvasSpaceToScreenSpace(
            ZRFrameRenderUtils::ConvertPoint2TextureSpace(PivotInBox(*transform), F, m.world, transform->skew(),
                                                          transform->skewAxis(), m.model),
            F, C, S);
        items.push_back("{\"sourceEntity\":" + AuxText(guid) + ",\"leftTop\":" + AuxV2(screen[1]) +
                        ",\"leftBottom\":" + AuxV2(screen[0]) + ",\"rightTop\":" + AuxV2(screen[2]) +
                        ",\"rightBottom\":" + AuxV2(screen[3]) + ",\"pivot\":" + AuxV2(pivot) +
                        ",\"isValid\":" + (isValid ? "true" : "false") + "}");
    }
    co_return AuxArray(items);
}

orvik::Task<std::string> Calc::GetCameraFrameBounding(ZREntityResolver&, Vector2, Vector2, Vector2,
                                                      std::vector<JSON_ZRCameraFrameRenderData>) {
    co_return std::string();
}

orvik::Task<std::string> Calc::GetEntityAnchorPointNewTransformation(ZREntityResolver& resolver,
                                                                     std::vector<JSON_ZREntityNewPivotData> list,
                                                                     Vector2 F, Vector2 renderSize, double frameRate) {
    constexpr const char* kQuery = "GetEntityAnchorPointNewTransformation";
    std::vector<std::string> reply;
    // Each request adds one reply in the same order. An unknown entity or one outside the render
    // time gets an empty list, so positions still line up with the request.
    for (const auto& item : list) {
        std::vector<std::string> entries;
        const OrvikEntityPtr entity = co_await resolver.GetEntity(item.sourceEntity.value_or(std::string()));
        if (!entity) {
            ZRLogger::LogError(kUnknownEntity);
            reply.push_back(AuxListReply(entries, item.sourceEntity));
            continue;
        }
        if (!InRenderTime(*entity, item.renderTime, frameRate)) {
            WarnNotInRenderTime(entity->guid, item.renderTime);
            reply.push_back(AuxListReply(entries, item.sourceEntity));
            continue;
        }
        // The translate curve decides the shape of the answer: with a curve there is one entry per
        // key, and without one a single entry at the request's time. A curve that has no keys
        // gives an empty list.
        const auto curve = TranslateCurve(co_await resolver.GetLayerProviderIfLayerLoaded(entity));
        const auto entry = [&](double time, const ZRLayerParameters& p) {
            // Computes the translation that goes with the new pivot and negates its y for the
            // reply: a result of (3, 12, 0) is sent as (3, -12, 0). The cast is needed because the
            // transform is fetched through a non-const reference.
            const Vector3 t = ZRFrameRenderUtils::GetPivotNewTranslate(*const_cast<ZRLayerParameters&>(p).currentCompoundTransform(),
                                                                      item.newPivot);
            return "{\"time\":" + AuxTime(time) + ",\"newTranslate\":" + AuxV3(Vector3(t.x, -t.y, t.z)) +
                   ",\"pivot\":" + AuxV2(item.newPivot) + "}";
        };
        // Turns a missing parameter set into an exception naming the entity, so the entry writer
        // can dereference its argument without a test.
        const auto require = [&](const std::shared_ptr<ZRLayerParameters>& p) {
            if (!p) throw std::runtime_error(std::string(kQuery) + ": the frame holds no parameters for the entity " + entity->guid);
            return p;
        };
        if (curve) {
            for (const float k : KeyTimes(*curve)) {
                // The frame is resolved at the absolute time but the entry reports the key's own
                // time. With a timeline start of 2 and a key at 0.5, the parameters come from 2.5
                // and the reply says 0.5.
                const auto p = require(co_await AuxParameters(resolver, entity, entity->timeLineStart + k, frameRate,
                                                              renderSize, F, kQuery));
                entries.push_back(entry(static_cast<double>(k), *p));
            }
        } else {
            const auto p = require(co_await AuxParameters(resolver, entity, item.renderTime, frameRate, renderSize, F, kQuery));
            entries.push_back(entry(item.renderTime, *p));
        }
        reply.push_back(AuxListReply(entries, item.sourceEntity));
    }
    co_return AuxArray(reply);
}

orvik::Task<std::string> Calc::GetEntityAnchorPointInParameterCurveTransformation(
    ZREntityResolver& resolver, std::vector<OptionalText> guids, Vector2 renderSize, double frameRate, Vector2 F,
    Vector2 C, Vector2 S) {
    constexpr const char* kQuery = "GetEntityAnchorPointInParameterCurveTransformation";
    std::vector<std::string> reply;
    for (const OptionalText& guid : guids) {
        std::vector<std::string> entries;
        const OrvikEntityPtr entity = co_await resolver.GetEntity(guid.value_or(std::string()));
        if (!entity) {
            ZRLogger::LogError(kUnknownEntity);
            reply.push_back(AuxListReply(entries, guid));
            continue;
        }
        const auto provider = co_await resolver.GetLayerProviderIfLayerLoaded(entity);
        // A layer that has not loaded yet is logged and answered with an empty list, so a host may
        // ask again later. Its reply looks the same as that of an unknown entity.
        if (!provider) {
            ZRLogger::LogError("---Entity未加载完成，layer数据还未准备好---");
            reply.push_back(AuxListReply(entries, guid));
            continue;
        }
        const auto curve = TranslateCurve(provider);
        // Without a translate curve there are no points to report, and the empty list is then the
        // normal answer; nothing is logged.
        if (curve) {
            for (const float k : KeyTimes(*curve)) {
                // Everything is resolved afresh for each key, since the matrices as well as the
                // pivot can change over time. As in the pivot query, the lookup uses the timeline
                // start plus the key time.
                const auto p = co_await AuxParameters(resolver, entity, entity->timeLineStart + k, frameRate, renderSize, F, kQuery);
                if (!p) throw std::runtime_error(std::string(kQuery) + ": the frame holds no parameters for the entity " + entity->guid);
                const LayerMatrices m = co_await AuxLayerMatrices(resolver, entity, *p);
                const auto transform = p->currentCompoundTransform();
                // Follows the pivot's path in CalculateLayerBounding, so with equal sizes and the
                // same time both queries place the pivot at the same screen point.
                const Vector2 point = ZRFrameRenderUtils::Convert2DCanvasSpaceToScreenSpace(
                    ZRFrameRenderUtils::ConvertPoint2TextureSpace(PivotInBox(*transform), F, m.world, transform->skew(),
                                                                  transform->skewAxis(), m.model),
                    F, C, S);
                entries.push_back("{\"time\":" + AuxTime(static_cast<double>(k)) + ",\"point\":" + AuxV2(point) + "}");
            }
        }
        reply.push_back(AuxListReply(entries, guid));
    }
    co_return AuxArray(reply);
}

orvik::Task<std::string> Calc::GetEntityParameter(ZREntityResolver& resolver, std::vector<JSON_ZRParameterObserverData> list) {
    std::vector<std::string> reply;
    for (const auto& item : list) {
        // Items without an entity, a loaded provider or a serialisable parameter are skipped
        // silently, so the reply may have fewer entries than the request.
        if (!item.sourceEntity) continue;
        const auto provider = co_await resolver.GetLayerProviderIfLayerLoaded(*item.sourceEntity);
        if (!provider) continue;
        const auto parameter = provider->GetParameter(item.parameterName.value_or(std::string()));
        // A dynamic_cast of a null pointer yields null, so the one test below covers both an
        // unknown parameter name and a parameter that cannot be serialised. The shared pointer
        // keeps the object alive while it is written.
        auto* serializable = dynamic_cast<IOrvikParameterObserverSerializable*>(parameter.get());
        if (!serializable) continue;
        const OrvikParameter<> wire = serializable->Serialize();
        reply.push_back("{\"sourceEntity\":" + AuxText(item.sourceEntity) + ",\"paramater\":" + wire.ToJsonText() + "}");
    }
    // With nothing to report the result is an empty string instead of [], unlike the other list
    // queries, so a reader has to test for it before parsing.
    co_return reply.empty() ? std::string() : AuxArray(reply);
}

orvik::Task<std::string> Calc::GetEntityScreenOffset(ZREntityResolver& resolver, Vector2 F, JSON_GetEntityScreenOffset request,
                                                     Vector2 renderSize, double frameRate, double renderTime) {
    constexpr const char* kQuery = "GetEntityScreenOffset";
    // The request's own offset is used only for the fallback replies, when the entity, its
    // presence at the render time or its parameter set is missing. Otherwise the result is
    // computed from the pivots alone.
    const auto answer = [&](Vector2 offset) {
        return "{\"sourceEntity\":" + AuxText(request.sourceEntity) + ",\"offset\":" + AuxV2(offset) + "}";
    };
    const OrvikEntityPtr entity = co_await resolver.GetEntity(request.sourceEntity.value_or(std::string()));
    if (!entity) {
        ZRLogger::LogWarning("-------Entity" + request.sourceEntity.value_or(std::string()) + "不存在-----");
        co_return answer(request.offset);
    }
    if (!InRenderTime(*entity, renderTime, frameRate)) {
        WarnNotInRenderTime(entity->guid, renderTime);
        co_return answer(request.offset);
    }
    const auto p = co_await AuxParameters(resolver, entity, renderTime, frameRate, renderSize, F, kQuery);
    if (!p) co_return answer(request.offset);
    const LayerMatrices m = co_await AuxLayerMatrices(resolver, entity, *p);
    std::vector<Vector2> q = BoxCorners();
    // Skew and skew axis are passed as zero, so the edge vectors below come from the box without
    // the layer's skew.
    ZRFrameRenderUtils::ConvertPoints2TextureSpace(q, F, m.world, 0.0f, 0.0f, m.model);
    const Vector2 d = request.newPivot - request.oldPivot;
    // Expresses the pivot change through the box's projected edges: the top edge from left to
    // right for x, the left edge from top to bottom for y. With edges (200, 0) and (0, 100) and a
    // pivot change of (0.5, 0.25), the shift is (100, 25), and negating y makes it (100, -25).
    const Vector2 e = q[2] - q[1];
    const Vector2 g = q[0] - q[1];
    const Vector2 o(e.x * d.x + g.x * d.y, -(e.y * d.x + g.y * d.y));
    // A shift is a difference between two points, so the parent's translation must stay out of it.
    const Matrix4x4 n = AuxParentFrame(*p->currentCompoundTransform(), false, kQuery);
    const Vector2 cs = request.canvasSize;
    // The shift is scaled from canvas to frame size, taken through the inverse parent frame and
    // scaled back. With a canvas width of 500, a frame width of 1000 and an unrotated parent of
    // scale 2, an x of 100 becomes 200, then 100, then 50. All four sizes are divisors and must be
    // nonzero.
    const Vector3 v = n.inverse().MultiplyPoint3x4(Vector3(o.x / cs.x * F.x, o.y / cs.y * F.y, 0.0f));
    co_return answer(Vector2(v.x * cs.x / F.x, v.y * cs.y / F.y));
}

orvik::Task<std::string> Calc::ConvertEntityTranslateToScreenSpace(ZREntityResolver& resolver, Vector2 F,
                                                                   JSON_ConvertEntityTranslateToScreenSpace request,
                                                                   Vector2 renderSize, double frameRate, double renderTime) {
    constexpr const char* kQuery = "ConvertEntityTranslateToScreenSpace";
    const auto answer = [&](Vector2 translate) {
        return "{\"sourceEntity\":" + AuxText(request.sourceEntity) + ",\"translate\":" + AuxV2(translate) + "}";
    };
    const OrvikEntityPtr entity = co_await resolver.GetEntity(request.sourceEntity.value_or(std::string()));
    // Without an entity no frame holds a parameter set for it: the request's values stand.
    if (!entity) co_return answer(request.translate);
    // There is no render-time test before this call, so a time at which no frame resolves ends in
    // an exception, not in the request's values.
    const auto p = co_await AuxParameters(resolver, entity, renderTime, frameRate, renderSize, F, kQuery);
    if (!p) co_return answer(request.translate);
    // A translate is a position, so this time the parent's translation takes part. For an
    // unrotated parent of scale 1 at (10, 20) the frame sits at (10, -20), and a request of (15,
    // 5) gives (5, 25).
    const Matrix4x4 n = AuxParentFrame(*p->currentCompoundTransform(), true, kQuery);
    const Vector3 v = n.inverse().MultiplyPoint3x4(Vector3(request.translate.x, request.translate.y, 0.0f));
    co_return answer(Vector2(v.x, v.y));
}

// ---- The request -----------------------------------------------------------------------------------

orvik::Task<std::string> Calc::FetchProjectAuxiliaryData(OrvikRenderEngine& engine, std::optional<std::string> args) {
    using Type = OrvikRenderEngine::ProjectAuxiliaryDataType;
    // No argument and an empty one are answered with an empty string before any parsing, which
    // differs from an empty array, whose reply is an array too.
    if (!args || args->empty()) co_return std::string();
    const auto items = ZRMessageRecords::JSON_FetchProjectAuxiliaryData::ListFromJson(*args);
    if (!items) throw std::invalid_argument("FetchProjectAuxiliaryData: the argument is JSON null, not an array");
    std::vector<ZRMessageRecords::JSON_FetchProjectAuxiliaryCallBackData> replies;
    replies.reserve(items->size());
    for (const auto& item : *items) {
        // Each item gets one reply carrying its own data type, in request order. The result starts
        // as an empty text, so a type outside the known range is still answered.
        ZRMessageRecords::JSON_FetchProjectAuxiliaryCallBackData reply;
        reply.dataType = item.dataType;
        reply.result = std::string();
        // The range test relies on these two enumerators being the lowest and highest handled
        // types; a new type beyond them needs the bound moved as well as a case added. As the
        // resolver is fetched inside, unknown types do not need a loaded project.
        if (item.dataType >= static_cast<std::int32_t>(Type::LayerBounding) &&
            item.dataType <= static_cast<std::int32_t>(Type::ConvertEntityTranslateToScreenSpace)) {
            // The queries take the resolver by reference and suspend, so this local shared pointer
            // has to keep it alive until they finish.
            const std::shared_ptr<ZREntityResolver> resolver = engine.entityResolver();
            if (!resolver)
                throw std::runtime_error("OrvikRenderEngine::FetchProjectAuxiliaryData: no project is loaded (the EntityResolver is not initialised)");
            ZRLayerRenderer& renderer = engine.layerRenderer();
            // Two project sizes are in play, the renderer's and the engine's. The bounding, camera
            // frame and curve queries get the renderer's; the new-pivot, offset and translate
            // queries get the engine's. All values are read again for each item, because the
            // engine may change while an earlier query is suspended.
            const Vector2 f1(renderer.ProjectSize());
            const Vector2 f2 = engine.projectSize();
            const Vector2 r(renderer.CurrentRenderingSize());
            const Vector2 c = engine.canvasSizeInScreen();
            const Vector2 s = engine.screenSize();
            const double rate = engine.FrameRate();
            const std::string a = item.args.value_or(std::string());
            switch (static_cast<Type>(item.dataType)) {
                case Type::LayerBounding:
                    // The parsed list is passed by value, so it lives in the query's coroutine
                    // frame and survives its suspensions.
                    reply.result = co_await CalculateLayerBounding(*resolver, f1, r, rate, item.renderTime, c, s, GuidsFromJson(a));
                    break;
                case Type::CameraFrame:
                    reply.result = co_await GetCameraFrameBounding(*resolver, f1, c, s, CameraFrameListFromJson(a));
                    break;
                case Type::AnchorPointNewTransformation:
                    reply.result = co_await GetEntityAnchorPointNewTransformation(*resolver, NewPivotListFromJson(a), f2, r, rate);
                    break;
                case Type::AnchorPointInParameterCurve:
                    reply.result = co_await GetEntityAnchorPointInParameterCurveTransformation(*resolver, GuidsFromJson(a), r,
                                                                                               rate, f1, c, s);
                    break;
                // This query takes neither sizes nor a time, as it serialises the parameter itself
                // and not its value in a frame.
                case Type::Parameter: reply.result = co_await GetEntityParameter(*resolver, ParameterListFromJson(a)); break;
                case Type::OffsetInScreen:
                    reply.result = co_await GetEntityScreenOffset(*resolver, f2, ScreenOffsetFromJson(a), r, rate, item.renderTime);
                    break;
                case Type::ConvertEntityTranslateToScreenSpace:
                    reply.result = co_await ConvertEntityTranslateToScreenSpace(*resolver, f2, ConvertTranslateFromJson(a), r,
                                                                                rate, item.renderTime);
                    break;
            }
        }
        replies.push_back(std::move(reply));
    }
    // Reached only when no item has thrown; an exception from any query discards the replies
    // gathered so far.
    co_return ZRMessageRecords::JSON_FetchProjectAuxiliaryCallBackData::ListToJson(replies);
}
