// ZRParticleWrapperWithoutCache, module set-up: the two key lists, the regrouping of a layer's
// parameters into the constant and the keyframed set, the readers of constant values, and the
// application of a set-up to the simulation's modules (main, emission, start rotation and size,
// colour over lifetime, speeds, renderer, emitter shape with its sprite images, texture sheet).
//
// Keyframed keys read here are read once, at simulation time 0; those applied before every
// simulation step live in ZRParticleWrapper_General.cpp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/ExtensionMethold.h"
#include "common/ZRLogger.h"
#include "common/debug/IOExtension.h"
#include "particles/ZRParticleImageLoader.h"
#include "particles/ZRParticleLimits.h"
#include "particles/ZRParticleNames.h"
#include "particles/ZRParticleWrapper.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/resources/Image.h"
#include "project/parameters/OrvikParameter.h"

namespace {

namespace ps = orvik::particles;
using Wrapper = ZRParticleWrapperWithoutCache;
using Names = ZRParticleNames;

constexpr float kMaxParticleSize = 200000.0f;
constexpr float kStretchVelocityScale = 0.5f;

// The sets and key lists hold std::string, while the key names are string views.
std::string Key(std::string_view key) { return std::string(key); }

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

[[noreturn]] void FailInvalidData(const std::string& message) {
    throw InvalidDataError(Wrapper::Prefixed(message));
}

// A min-max curve in degrees turned into radians: both constants, the constant and the curve
// multiplier are scaled.
ps::MinMaxCurve ToRadians(ps::MinMaxCurve curve) {
    // All four numbers are scaled without asking for the mode, since the ones a mode does not use
    // do no harm. The curves' own keys stay in degrees because the multiplier carries the factor:
    // a key of 180 with multiplier 1 then yields about 3.1416.
    curve.constant *= Wrapper::DEG2RAD;
    curve.constantMin *= Wrapper::DEG2RAD;
    curve.constantMax *= Wrapper::DEG2RAD;
    curve.curveMultiplier *= Wrapper::DEG2RAD;
    return curve;
}

// Round half to even, the rounding of millisecond comparisons.
double RoundEven(double v) { return std::nearbyint(v); }

// The texture as the picture it shows: texture rows run bottom-up, image rows top-down.
orvik::Image ImageOfTexture(const orvik::gpu::Texture2D& texture) {
    const int w = texture.width();
    const int h = texture.height();
    const auto& data = texture.GetRawTextureData();
    orvik::Image image(w, h, 4);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    // The loop below reads four bytes per pixel, so data in a smaller format would be read past
    // its end. A 4 x 2 texture needs 32 bytes. Longer data passes, and only its first w x h x 4
    // bytes are used.
    if (data.size() < rowBytes * static_cast<std::size_t>(h)) {
        throw std::invalid_argument("texture " + texture.name() + ": not an 8-bit RGBA texture");
    }
    for (int y = 0; y < h; ++y) {
        // Row 0 of the image comes from the last texture row: with h = 4, y = 0 reads row 3 and y
        // = 3 reads row 0. The offset is computed in size_t so that large textures do not overflow
        // an int.
        const std::uint8_t* src = data.data() + static_cast<std::size_t>(h - 1 - y) * rowBytes;
        std::copy(src, src + rowBytes, image.row(y));
    }
    return image;
}

// Tiles along one side of "PARTICLE_STYLE_DESC": the side rounded up; a side below one tile
// gives none (no sheet). Refused when not finite or above the tile limit.
int SheetTiles(std::string_view prefix, float side, const orvik::Vector2& desc) {
    // Rounding comes before the tests: 3.2 gives 4 and 0.2 gives 1, while 0 and negative sides end
    // up as 0.
    const float tiles = std::ceil(side);
    // The finite test is needed besides the limit, because NaN > limit is false. Both stand before
    // the cast, as converting a float outside the int range is undefined.
    if (!std::isfinite(tiles) || tiles > static_cast<float>(ZRParticleLimits::kMaxSheetTilesPerSide)) {
        ZRParticleLimits::Refuse(prefix, Names::PARTICLE_STYLE_DESC,
                                 "(" + ZRParticleLimits::NumberText(desc.x) + ", " +
                                     ZRParticleLimits::NumberText(desc.y) + ")",
                                 "finite tile counts of at most " +
                                     std::to_string(ZRParticleLimits::kMaxSheetTilesPerSide) + " per side");
    }
    return tiles < 1.0f ? 0 : static_cast<int>(tiles);
}

// A path as shown in a message: control characters as \xNN.
std::string Shown(std::string_view path) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : path) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; as unsigned they pass unchanged, which keeps UTF-8 text readable.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            // High half first, then low half: a line feed, 0x0A, is shown as \x0a.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

// Whether an image path of `key` may be opened. The host hands project files over as absolute
// paths; a relative path without a package prefix names no file of the project and is not looked
// up in the working directory (false: the image is missing). The package prefixes "assets://",
// "file://" and "external://" lead into the engine's streaming assets, where only the engine's
// own resources may be named: a relative name without "..", "\\" or a further prefix. A path
// holding a control character, or a package path naming anything else, is refused.
bool ImagePathUsable(std::string_view prefix, std::string_view key, const std::string& path) {
    // Leaves by exception, so none of the checks that call it needs a return after it.
    const auto refuse = [&](const std::string& why) {
        throw InvalidDataError(std::string(prefix) + "\"" + std::string(key) + "\" names '" + Shown(path) + "', " + why);
    };
    // Runs before all else, for package paths and plain ones alike; the log line at the end may
    // therefore print the path as it is.
    if (std::any_of(path.begin(), path.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return c < 0x20 || c == 0x7F;
        }))
        refuse("which holds a control character");
    static constexpr std::string_view kPackagePrefixes[] = {"assets://", "file://", "external://"};
    // The loop variable hides the parameter of the same name; refuse was defined outside the loop
    // and still puts the parameter, the log prefix, in its message.
    for (const std::string_view prefix : kPackagePrefixes) {
        if (!std::string_view(path).starts_with(prefix)) continue;
        const std::string_view name = std::string_view(path).substr(prefix.size());
        bool named = !name.empty() && name.front() != '/' && name.find('\\') == std::string_view::npos &&
                     name.find("://") == std::string_view::npos;
        // Compares whole segments between slashes, so "a/../b" is refused while "a..b" passes.
        // When no slash is left, min() makes the end of the name the end of the segment, and start
        // then steps past the size and ends the loop.
        for (std::size_t start = 0; named && start <= name.size();) {
            const std::size_t slash = std::min(name.find('/', start), name.size());
            if (name.substr(start, slash - start) == "..") named = false;
            start = slash + 1;
        }
        if (!named)
            refuse("which is no resource name of the engine's streaming assets (a relative name without \"..\")");
        return true;
    }
    // An empty path passes here as well; for the emitter shape's images, FileExists then treats it
    // as a missing file.
    if (path.empty() || std::filesystem::path(path).is_absolute()) return true;
    ZRLogger::LogError(std::string(prefix) + "\"" + std::string(key) + "\" names '" + path +
                       "', which is no file of the project; it is not looked up elsewhere");
    // A relative path is reported and not thrown, so the caller decides what a missing image
    // means: the style texture skips its load, while the sprite fails later on.
    return false;
}

bool FileExists(const std::string& path) {
    // The overload with an error code does not throw; a path that cannot be examined simply gives
    // false.
    std::error_code ec;
    return !path.empty() && std::filesystem::path(path).is_absolute() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// ---- key lists and regrouping -------------------------------------------------------------------

void ZRParticleWrapperWithoutCache::SetupNames() {
    // The lists are filled once per wrapper. Without this test each regrouping would append all
    // keys again.
    if (!generalKeys.empty()) return;
    for (const auto& entry : Names::Keys()) {
        // An entry of some other kind goes into neither list, and RegroupParameters then passes
        // over it.
        if (entry.kind == ZRParticleKeyKind::General) generalKeys.emplace_back(entry.key);
        if (entry.kind == ZRParticleKeyKind::Particle) particleKeys.emplace_back(entry.key);
    }
}

// Sorts a layer's parameters by the two key lists: particle keys become curve parameters, general
// keys keep their curves to be read by time. A key in neither list is dropped without a message.
// The first parameter that fails ends the whole regrouping by exception, so a caller gets both
// sets complete or none.
std::pair<Wrapper::ParticleSet, Wrapper::GeneralSet> ZRParticleWrapperWithoutCache::RegroupParameters(
    const std::map<std::string, std::shared_ptr<ZRIParticleParamter>>& parameters) {
    // Needed before the lookups: with empty lists every key would count as unknown and both sets
    // would come back empty.
    SetupNames();
    ParticleSet particleSet;
    GeneralSet generalSet;
    for (const auto& [key, parameter] : parameters) {
        if (Contains(particleKeys, key)) {
            try {
                // Thrown inside the try so that a null parameter is logged with its key like a
                // failed conversion.
                if (!parameter) throw std::invalid_argument("no parameter");
                particleSet[key] = std::make_shared<ZRParticleCurveParameter>(parameter->ToParticleCurveParameter());
            } catch (...) {
                ZRLogger::LogError(Prefixed(key + " 出错了"));
                throw;
            }
        } else if (Contains(generalKeys, key)) {
            try {
                if (!parameter) throw std::invalid_argument("no parameter");
                generalSet[key] = parameter->ToGeneralCurveParameter();
            } catch (...) {
                // The log names the key, and the bare throw keeps the type of the original
                // exception.
                ZRLogger::LogError(Prefixed(key + " General出错了"));
                throw;
            }
        }
    }
    return {std::move(particleSet), std::move(generalSet)};
}

// ---- readers of constant values -----------------------------------------------------------------

std::pair<bool, ps::MinMaxCurve> ZRParticleWrapperWithoutCache::GetParticleMinMax(const ParticleSet& set,
                                                                                  const std::string& key) const {
    const auto [found, values] = GetParticleMinMaxes(set, key);
    if (!found) return {false, ps::MinMaxCurve(0.0f)};
    // Takes the first component only, so a value with three axes loses the other two here;
    // rotation and start size call GetParticleMinMaxes for that reason. The list must not be
    // empty.
    return {true, values.front().ToMinMaxCurve()};
}

std::pair<bool, std::vector<ZRParticleMinMaxValue>> ZRParticleWrapperWithoutCache::GetParticleMinMaxes(
    const ParticleSet& set, const std::string& key) const {
    const auto [found, value] = GetParticleValue(set, key);
    if (!found) return {false, {}};
    return {true, value.GetMinMaxValues()};
}

std::pair<bool, ZRParticleValue> ZRParticleWrapperWithoutCache::GetParticleValue(const ParticleSet& set,
                                                                               const std::string& key) const {
    const auto it = set.find(key);
    // A null entry is treated like a missing key, so callers need only the one flag.
    if (it == set.end() || !it->second) return {false, ZRParticleValue()};
    // Nothing is kept between calls: the value is parsed anew on each read.
    return {true, ZRParticleValue::Parse(it->second->value(), key)};
}

// ---- the set-up ---------------------------------------------------------------------------------

orvik::Task<void> ZRParticleWrapperWithoutCache::SetupParameters(ParticleSet particleSet, GeneralSet generalSet) {
    ZRLogger::Log(std::string(kLogPrefix) + "设置粒子参数 SetupParameters particleParameters.count=" +
                  std::to_string(particleSet.size()));
    // Comes first, so that no particle born under the old settings is left while the modules
    // change.
    particleSystem->Stop(ps::StopBehavior::StopEmittingAndClear);

    // The modules are written in place. In the steps that follow, an absent key mostly leaves the
    // module as it was, so values from an earlier set-up can carry over.
    SetupMainParameters(particleSet, generalSet);
    SetupEmissionParameters(particleSet, generalSet);
    SetupStartRotationParameters(particleSet);
    SetupSizeParameters(particleSet);
    SetupColorLifeParameters(particleSet);
    SetupSpeedParameters(particleSet);
    SetupRenderAlignment(generalSet);

    particleRenderer->maxParticleSize = kMaxParticleSize;

    // Shape and sheet may suspend while images load. They hold generalSet by reference, which
    // stays valid because the set lives in this coroutine's frame and each task is awaited at
    // once.
    co_await SetupShapeParameters(generalSet);
    co_await SetupSheetAnimationParameters(generalSet);
    SetupVelocityStretch(generalSet);

    // Moved only at the end, since the steps above still read the set. If one of them throws, the
    // former cache stays in place.
    generalParametersCache = std::move(generalSet);
}

void ZRParticleWrapperWithoutCache::SetupMainParameters(const ParticleSet& particleSet, const GeneralSet& generalSet) {
    // Read for completeness; prewarming is not part of the re-simulated playback.
    (void)GetGeneralValue<bool>(generalSet, Key(Names::PARTICLE_PREWARM), 0.0f);

    const auto [hasDuration, duration] = GetGeneralValue<float>(generalSet, Key(Names::PARTICLE_DURATION), 0.0f);
    if (hasDuration) {
        const float current = mainModule->duration;
        // Compared in whole milliseconds, so float noise does not count as a change: 5.0001
        // against 5 is 5000 on both sides and writes nothing, while 5.001 gives 5001 and is taken
        // over.
        if (RoundEven(static_cast<double>(duration * 1000.0f)) != RoundEven(static_cast<double>(current * 1000.0f))) {
            mainModule->duration = duration;
            ZRLogger::Log(std::string(kLogPrefix) + "修改时长 " + std::to_string(duration));
        }
    }
    const auto [hasLife, life] = GetParticleMinMax(particleSet, Key(Names::PARTICLE_LIFE_START));
    // Without the key the module keeps its lifetime, rather than getting the 0 that the reader
    // returns.
    if (hasLife) mainModule->startLifetime = life;
}

void ZRParticleWrapperWithoutCache::SetupEmissionParameters(const ParticleSet& particleSet,
                                                            const GeneralSet& generalSet) {
    // The preset -1 survives when the key is absent, as GetGeneralValueRef leaves it alone. If it
    // matches neither emission type, the emission module is not touched.
    std::int32_t kind = -1;
    GetGeneralValueRef<std::int32_t>(generalSet, Key(Names::PARTICLE_EMIT_TYPE), 0.0f, kind);
    if (kind == static_cast<std::int32_t>(ZRParticleEmissionType::Burst)) {
        const auto [hasCount, count] = GetParticleMinMax(particleSet, Key(Names::PARTICLE_EMIT_BURST_COUNT));
        // Checked before the module is written, so a burst without its count leaves the emission
        // as it was.
        if (!hasCount) FailInvalidData("设置了爆炸发射，但是没有给爆炸发射参数 PARTICLE_EMIT_BURST_COUNT");
        // A rate left from continuous emission would otherwise go on emitting beside the burst.
        emissionModule->rateOverTime = ps::MinMaxCurve(0.0f);
        ps::Burst burst;
        burst.time = 0.0f;
        burst.count = count;
        burst.cycleCount = 1;
        burst.repeatInterval = 0.01f;
        burst.probability = 1.0f;
        // Assigning a list of one replaces earlier bursts, so repeated set-ups do not pile them
        // up.
        emissionModule->bursts = {burst};
    } else if (kind == static_cast<std::int32_t>(ZRParticleEmissionType::Continuous)) {
        // Bursts of an earlier set-up would still fire on top of the steady rate.
        if (!emissionModule->bursts.empty()) emissionModule->bursts.clear();
        const auto [hasRate, rate] = GetParticleMinMax(particleSet, Key(Names::PARTICLE_EMIT_RATE));
        if (!hasRate) FailInvalidData("设置了连续发射，但是没有给连续发射参数 PARTICLE_EMIT_RATE");
        emissionModule->rateOverTime = rate;
    }
}

void ZRParticleWrapperWithoutCache::SetupStartRotationParameters(const ParticleSet& particleSet) {
    const auto [found, values] = GetParticleMinMaxes(particleSet, Key(Names::PARTICLE_SELFROT_START));
    if (!found) return;
    // One component sets a single rotation and three set one per axis; another count changes
    // nothing. The 3D flag is written in both cases, so a layer can go back from three axes to
    // one.
    if (values.size() == 1) {
        mainModule->startRotation3D = false;
        mainModule->startRotation = ToRadians(values[0].ToMinMaxCurve());
    } else if (values.size() == 3) {
        mainModule->startRotation3D = true;
        mainModule->startRotationX = ToRadians(values[0].ToMinMaxCurve());
        mainModule->startRotationY = ToRadians(values[1].ToMinMaxCurve());
        mainModule->startRotationZ = ToRadians(values[2].ToMinMaxCurve());
    }
}

void ZRParticleWrapperWithoutCache::SetupSizeParameters(const ParticleSet& particleSet) {
    const auto [hasStart, values] = GetParticleMinMaxes(particleSet, Key(Names::PARTICLE_SIZE_START));
    if (hasStart) {
        // Follows the same rule as the start rotation, one or three components, but without
        // conversion, as sizes are no angles.
        if (values.size() == 1) {
            mainModule->startSize3D = false;
            mainModule->startSize = values[0].ToMinMaxCurve();
        } else if (values.size() == 3) {
            mainModule->startSize3D = true;
            mainModule->startSizeX = values[0].ToMinMaxCurve();
            mainModule->startSizeY = values[1].ToMinMaxCurve();
            mainModule->startSizeZ = values[2].ToMinMaxCurve();
        }
    }
    const auto [hasLife, life] = GetParticleMinMax(particleSet, Key(Names::PARTICLE_SIZE_LIFE));
    if (hasLife) {
        // The module is switched on only when the key is there, and this method does not switch it
        // off again.
        sizeOverLifetimeModule->enabled = true;
        sizeOverLifetimeModule->size = life;
    }
}

void ZRParticleWrapperWithoutCache::SetupColorLifeParameters(const ParticleSet& particleSet) {
    colorOverLifetimeModule->enabled = true;

    // White and full opacity stand in for whichever key is missing. With an opacity curve alone
    // the gradient thus keeps white at both ends and only the alpha varies.
    std::vector<ps::GradientColorKey> colorKeys = {{orvik::Color(1, 1, 1, 1), 0.0f}, {orvik::Color(1, 1, 1, 1), 1.0f}};
    std::vector<ps::GradientAlphaKey> alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    bool isGradient = false;

    const auto [hasColor, color] = GetParticleValue(particleSet, Key(Names::PARTICLE_COLOR_LIFE));
    if (hasColor) {
        if (color.valueType == ZRParticleValueType::Color) {
            const orvik::Color c = ZRParticleColorKey{color.value, 0.0f}.ToColorKey().color;
            // A single colour is written as two equal keys at 0 and 1, so it can be joined with an
            // opacity gradient without a case of its own.
            colorKeys = {{c, 0.0f}, {c, 1.0f}};
        } else {
            colorKeys = color.GetColorKeys();
            isGradient = true;
        }
    }
    const auto [hasOpacity, opacity] = GetParticleValue(particleSet, Key(Names::PARTICLE_OPACITY_LIFE));
    if (hasOpacity) {
        if (opacity.valueType == ZRParticleValueType::Float) {
            const float a = ExtensionMethold::floatValue(opacity.value);
            // The same for a single opacity: 0.5 becomes 0.5 at time 0 and at time 1, ready to go
            // with a colour gradient.
            alphaKeys = {{a, 0.0f}, {a, 1.0f}};
        } else {
            alphaKeys = opacity.GetAlphaKeys();
            isGradient = true;
        }
    }
    // With neither key the module is enabled but its colour stays what it was; the white defaults
    // are not written.
    if (!hasColor && !hasOpacity) return;

    // One varying part is enough to need a gradient; the other part then contributes its two equal
    // keys.
    if (isGradient) {
        colorOverLifetimeModule->color = ps::MinMaxGradient(ps::Gradient(std::move(colorKeys), std::move(alphaKeys)));
    } else {
        const orvik::Color& c = colorKeys.front().color;
        // Both lists hold two equal keys here, so the first of each tells all. Constant red with
        // opacity 0.5 gives (1, 0, 0, 0.5): the alpha comes from the opacity, and an alpha held by
        // the colour value itself is not used.
        colorOverLifetimeModule->color = ps::MinMaxGradient(orvik::Color(c.r, c.g, c.b, alphaKeys.front().alpha));
    }
}

void ZRParticleWrapperWithoutCache::SetupSpeedParameters(const ParticleSet& particleSet) {
    const auto [hasStart, start] = GetParticleMinMax(particleSet, Key(Names::PARTICLE_VELOCITY_START));
    if (hasStart) mainModule->startSpeed = start;
    const auto [hasLimit, limit] = GetParticleMinMax(particleSet, Key(Names::PARTICLE_VELOCITY_SPEED));
    // Only the limit is set here; SetupGeneralParameters enables the module when it finds the
    // dampening key.
    if (hasLimit) limitVelocityOverLifetimeModule->limit = limit;
    const auto [hasModifier, modifier] = GetParticleMinMax(particleSet, Key(Names::PARTICLE_VELOCITY_SPEED_MODIFIER));
    if (hasModifier) velocityOverLifetimeModule->speedModifier = modifier;
}

void ZRParticleWrapperWithoutCache::SetupRenderAlignment(const GeneralSet& generalSet) {
    const auto [found, alignment] =
        GetGeneralValue<std::int32_t>(generalSet, Key(Names::PARTICLE_RENDER_ALIGNMENT), 0.0f);
    // The number is taken as the value of the enumerator, so the stored numbers and
    // ps::RenderAlignment have to stay in step.
    if (found) particleRenderer->alignment = static_cast<ps::RenderAlignment>(alignment);
}

void ZRParticleWrapperWithoutCache::SetupVelocityStretch(const GeneralSet& generalSet) {
    const auto [found, stretch] = GetGeneralValue<bool>(generalSet, Key(Names::PARTICLE_VELOCITY_STRETCH), 0.0f);
    // Without the key the render mode is left alone; a present false sets Billboard explicitly and
    // so undoes an earlier stretch.
    if (!found) return;
    particleRenderer->renderMode = stretch ? ps::RenderMode::Stretch : ps::RenderMode::Billboard;
    particleRenderer->velocityScale = kStretchVelocityScale;
}

// ---- emitter shape ------------------------------------------------------------------------------

orvik::Task<void> ZRParticleWrapperWithoutCache::SetupShapeParameters(const GeneralSet& generalSet) {
    const auto [hasType, type] = GetGeneralValue<std::int32_t>(generalSet, Key(Names::PARTICLE_SHAPE_TYPE), 0.0f);
    if (!hasType) {
        // With no shape type the shape itself stays, but tinting by an image is turned off.
        shapeModule->useTextureColor = false;
        co_return;
    }
    std::int32_t kind = type;
    // Adds the origin to the captured kind. An absent origin adds nothing, so the plain type stays
    // the shape kind.
    const auto addOrigin = [&](std::string_view key) {
        const auto [hasFrom, from] = GetGeneralValue<std::int32_t>(generalSet, Key(key), 0.0f);
        if (!hasFrom) return;
        // Cone and box origins are small offsets (0 to 11); anything that would leave the int
        // range on top of the kind names no shape.
        const std::int64_t sum = static_cast<std::int64_t>(kind) + from;
        // The 64-bit sum makes the overflow visible: 1 + 2147483647 is 2147483648, above
        // INT32_MAX, where an int addition would already be undefined.
        if (sum < INT32_MIN || sum > INT32_MAX)
            ZRParticleLimits::Refuse(LayerPrefix(), key, std::to_string(from),
                                     "an emission origin that gives a shape kind (0 to 19)");
        kind = static_cast<std::int32_t>(sum);
    };
    // Looks at the type as read, and just these two branches add an origin.
    if (type == static_cast<std::int32_t>(ZRParticleShapeType::Cone)) {
        addOrigin(Names::PARTICLE_SHAPE_CONE_FROM);
    } else if (type == static_cast<std::int32_t>(ZRParticleShapeType::Box)) {
        addOrigin(Names::PARTICLE_SHAPE_BOX_FROM);
    }
    shapeModule->shapeType = static_cast<ps::ShapeKind>(kind);

    if (kind != static_cast<std::int32_t>(ZRParticleShapeType::Sprite)) {
        // Otherwise a texture left from an earlier sprite shape could still colour the particles.
        // The loaded images themselves are not given back here.
        shapeModule->useTextureColor = false;
        co_return;
    }
    const auto [hasMesh, meshType] =
        GetGeneralValue<std::int32_t>(generalSet, Key(Names::PARTICLE_SHAPE_MESH_TYPE), 0.0f);
    if (hasMesh) shapeModule->meshShapeType = static_cast<ps::MeshEmissionMode>(meshType);
    const auto [hasUrl, url] = GetGeneralValue<std::string>(generalSet, Key(Names::PARTICLE_SHAPE_SPRITE_URL), 0.0f);
    if (hasUrl) {
        // A relative path is missing (FileExists): the sprite fails as for any missing file.
        (void)ImagePathUsable(LayerPrefix(), Names::PARTICLE_SHAPE_SPRITE_URL, url);
        // Both steps load from the same path but hold their own reference, spriteTex and
        // spriteBaseTex. The sprite goes first: if it fails, its exception keeps the texture step
        // from running.
        co_await SetupShapeSprite(url);
        co_await SetupShapeTexture(url);
    }
    const auto [hasTint, tint] =
        GetGeneralValue<bool>(generalSet, Key(Names::PARTICLE_SHAPE_BASE_TEXTURE_ENABLE), 0.0f);
    // Applied after the images; without the key the flag keeps its former value.
    if (hasTint) shapeModule->useTextureColor = tint;
}

// The path is remembered only once its sprite loaded, so a path that failed is tried again by the
// next set-up (and a path whose sprite was given back is never mistaken for the loaded one).
orvik::Task<void> ZRParticleWrapperWithoutCache::SetupShapeSprite(std::string path) {
    if (spriteTexUrl && *spriteTexUrl == path && !path.empty()) co_return;
    // Forgotten before the await, so an exception during the load also leaves no path remembered.
    spriteTexUrl.reset();
    std::shared_ptr<ps::SpriteShape> sprite = co_await LoadSprite(path);
    // Set even when null, and before the throw: the module must not go on using a sprite whose
    // image LoadSprite has already given back.
    shapeModule->SetSprite(sprite);
    if (!sprite) throw InvalidDataError("精灵加载失败: spriteTexUrl=\"" + path + "\"");
    spriteTexUrl = path;
}

// Unlike the sprite, a texture that cannot be loaded is no error: the module gets null and the
// set-up goes on. As the path is then not remembered, the next set-up tries it again.
orvik::Task<void> ZRParticleWrapperWithoutCache::SetupShapeTexture(std::string path) {
    if (spriteBaseTexUrl && *spriteBaseTexUrl == path) co_return;
    spriteBaseTexUrl.reset();
    std::shared_ptr<ps::ShapeTexture> texture = co_await LoadTexture(path);
    shapeModule->texture = texture;
    if (texture) spriteBaseTexUrl = path;
}

orvik::Task<std::shared_ptr<ps::SpriteShape>> ZRParticleWrapperWithoutCache::LoadSprite(std::string path) {
    const auto loader = ZRParticleImageARCLoader::Instance();
    if (spriteTex) {
        // The reference moves to a local and the member is cleared before the await, so the member
        // does not name an image that is being given back, whether the unload suspends or throws.
        TextureRef previous = std::move(spriteTex);
        spriteTex = nullptr;
        co_await loader->UnloadImage(previous, false);
        ZRLogger::Log(std::string(kLogPrefix) + "imgLoader 卸载精灵: " + path);
    }
    // Tested after the unload, so a missing file also releases the previous image.
    if (!FileExists(path)) co_return nullptr;
    spriteTex = co_await loader->LoadImageAndFlipVertical(path, true);
    if (!spriteTex) co_return nullptr;
    // The sprite is built from a copy of the pixels in image row order; spriteTex goes on holding
    // the loader's texture until the next load replaces it.
    auto sprite = ps::SpriteShape::FromImage(ImageOfTexture(*spriteTex), orvik::Vector2(0.5f, 0.5f),
                                             defaultParticleScale * SHAPE_PIXEL_UNIT);
    ZRLogger::Log(std::string(kLogPrefix) + "imgLoader 加载精灵完成 " + path);
    co_return sprite;
}

orvik::Task<std::shared_ptr<ps::ShapeTexture>> ZRParticleWrapperWithoutCache::LoadTexture(std::string path) {
    const auto loader = ZRParticleImageARCLoader::Instance();
    if (spriteBaseTex) {
        // Same order as in LoadSprite, on a member of its own: each of the two loads is matched by
        // its own unload.
        TextureRef previous = std::move(spriteBaseTex);
        spriteBaseTex = nullptr;
        co_await loader->UnloadImage(previous, false);
        ZRLogger::Log(std::string(kLogPrefix) + "imgLoader 卸载形状底图: " + path);
    }
    if (!FileExists(path)) co_return nullptr;
    spriteBaseTex = co_await loader->LoadImageAndFlipVertical(path, true);
    if (!spriteBaseTex) co_return nullptr;
    ZRLogger::Log(std::string(kLogPrefix) + "imgLoader 加载形状底图完成: " + path);
    // The shape texture is made from the same top-down picture as the sprite, so both agree on
    // which row is the upper one.
    co_return ps::ShapeTexture::FromImage(ImageOfTexture(*spriteBaseTex));
}

// ---- texture sheet ------------------------------------------------------------------------------

orvik::Task<void> ZRParticleWrapperWithoutCache::SetupSheetAnimationParameters(const GeneralSet& generalSet) {
    ps::TextureSheetAnimationModule& sheet = *textureSheetAnimationModule;

    const auto [hasCycles, cycles] = GetGeneralValue<std::int32_t>(generalSet, Key(Names::PARTICLE_STYLE_CYCLES), 0.0f);
    if (hasCycles) sheet.cycleCount = cycles;

    const auto [hasStyle, style] = GetGeneralValue<std::string>(generalSet, Key(Names::PARTICLE_STYLE_TEXTURE), 0.0f);
    // An unchanged path skips unload and load alike. With no path remembered yet, the first one
    // counts as changed.
    if (hasStyle && !(styleTexUrl && OrvikTextHash(std::string_view(style)) == OrvikTextHash(std::string_view(*styleTexUrl)))) {
        // Checked before the old texture is given back: a refused path throws while the former
        // style is still in place.
        const bool usable = ImagePathUsable(LayerPrefix(), Names::PARTICLE_STYLE_TEXTURE, style);
        const auto loader = ZRParticleImageARCLoader::Instance();
        if (styleTexUrl && !styleTexUrl->empty()) {
            TextureRef previous = std::move(styleTex);
            styleTex = nullptr;
            co_await loader->UnloadImage(previous, false);
            ZRLogger::Log(std::string(kLogPrefix) + "imgLoader 卸载样式纹理 " + *styleTexUrl);
        }
        // Remembered before the load and whatever its result, so the next set-up with the same
        // path does not load again; the sprite path is remembered only after success.
        styleTexUrl = style;
        if (usable) styleTex = co_await loader->LoadImage(style, true);
        ZRLogger::Log(std::string(kLogPrefix) + "imgLoader 加载样式纹理完成 " + style);
        // The renderer's material and particleMat each get the texture, and either may be absent.
        // An unusable path still comes through here, without a load.
        if (particleRenderer->material) particleRenderer->material->SetTexture("_MainTex", styleTex);
        if (particleMat) particleMat->SetTexture("_MainTex", styleTex);
    }

    // Stands for no sheet: below 1, so without PARTICLE_STYLE_DESC the test further down disables
    // the module.
    float frames = 0.9999f;
    const auto [hasDesc, desc] = GetGeneralValue<orvik::Vector2>(generalSet, Key(Names::PARTICLE_STYLE_DESC), 0.0f);
    bool tiled = true;
    if (hasDesc) {
        const int tilesX = SheetTiles(LayerPrefix(), desc.x, desc);
        const int tilesY = SheetTiles(LayerPrefix(), desc.y, desc);
        sheet.numTilesX = tilesX;
        sheet.numTilesY = tilesY;
        // Just under the tile count, so that the highest value still falls in the last frame: 4 x
        // 2 gives 7.99999, whose whole part is 7, the last of the frames 0 to 7.
        frames = static_cast<float>(tilesX * tilesY) - 0.00001f;
        tiled = tilesX > 0 && tilesY > 0;
    }
    // A 1 x 1 sheet gives 0.99999 and is disabled like a missing one, since a single tile has
    // nothing to choose from.
    sheet.enabled = tiled && frames > 1.0f;
    if (!sheet.enabled) co_return;

    const auto [hasType, styleType] = GetGeneralValue<std::int32_t>(generalSet, Key(Names::PARTICLE_STYLE_TYPE), 0.0f);
    (void)hasType;  // absent reads 0: static
    if (styleType == 1) {
        // The linear curve from 0 to 1 is scaled by frames, so the sheet runs once through: with 8
        // tiles, half the curve gives about 3.99999, which lies in frame 3.
        sheet.frameOverTime = ps::MinMaxCurve(frames, ps::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        const auto [hasStart, startFrame] =
            GetGeneralValue<std::int32_t>(generalSet, Key(Names::PARTICLE_STYLE_START_FRAME), 0.0f);
        // Any number but 0 asks for a random first frame, 0 for the first one; without the key the
        // start frame stays as it was.
        if (hasStart) sheet.startFrame = startFrame != 0 ? ps::MinMaxCurve(0.0f, frames) : ps::MinMaxCurve(0.0f);
    } else {
        // Two constants and no curve: the frame is a random pick between the bounds and does not
        // advance with time.
        sheet.frameOverTime = ps::MinMaxCurve(0.0f, frames);
    }
}
