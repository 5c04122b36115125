/*
 * Turns one list of rows into compile-time string constants here and, in the source file, into a
 * constant array of records, so a new row reaches both without a second edit. Code that knows its
 * key uses a constant; code that is handed a key text asks Find for the row and reads the kind
 * from it. The spans point at static storage, so a caller may keep them, and their elements are
 * const. Nothing changes once the per-kind lists have been built, and no call has to come before
 * another.
 */
#pragma once
// ZRParticleNames: the vocabulary of particle-layer keys, in one table.
//
// Every key is a keyed parameter of a particle entity. Two kinds:
//  * general keys: ordinary typed parameters that may be keyframed; read as a value of their
//    type at a time (ZRGeneralCurveParameter);
//  * particle keys: String parameters whose text is a ZRParticleValue JSON record describing a
//    value over a particle's lifetime; read once as text (ZRParticleCurveParameter), never
//    keyframed.
// For a general key the value type is the host parameter's type; for a particle key it is the
// "valueType" expected inside its ZRParticleValue record. Only the kind is used at run time; the
// value type, the description and the separable flag (true only for the two per-axis start
// values) document the key.
//
// The table below (ZR_PARTICLE_KEY_TABLE) is the single source: it makes the constants
// (ZRParticleNames::PARTICLE_JSON, ...) and the entries of ZRParticleNames::Keys(), in
// declaration order. The key text equals the constant's name except for the four keys whose text
// the table spells differently.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "project/parameters/ZRValueType.h"

// Decides which per-kind list a row lands in: the source file compares it for equality, so a row
// is in GeneralKeys or in ParticleKeys, not in both. Rows of a further kind would show up in Keys
// and Find but in neither list until a list is added for them. The table's third column is written
// after "ZRParticleKeyKind::" by the source file's macro, so it has to spell an enumerator exactly
// or the build fails.
enum class ZRParticleKeyKind : int {
    // Related keys can fall on different sides: PARTICLE_COLOR_START is of this kind while
    // PARTICLE_COLOR_LIFE is not. Take the kind from the row, not from the look of the name.
    General = 0,   // ZRGeneralParameterAttribute
    // The "_RANDOM" ending tells nothing about the kind either: PARTICLE_LIFE_START_RANDOM is a
    // particle key like PARTICLE_LIFE_START, but PARTICLE_VELOCITY_START_RANDOM is a general key
    // although PARTICLE_VELOCITY_START is a particle key.
    Particle = 1,  // ZRParticleParameterAttribute
};

// X(constant, key text, kind, value type, separable, description)
#define ZR_PARTICLE_KEY_TABLE(X)                                                                              \
    X(PARTICLE_JSON, "PARTICLE_JSON", General, String, false, "Json粒子参数")                                  \
    X(PARTICLE_AA, "PARTICLE_AA", General, Int, false, "抗锯齿级别 0 ,1, 2, 4, 8")                            \
    X(PARTICLE_DURATION, "PARTICLE_DURATION", General, Float, false, "粒子持续时长")                          \
    X(PARTICLE_SPTR_SCALE, "Scale", General, Vector3, false, "SPTR缩放")                                      \
    X(PARTICLE_SPTR_ROTATION, "Rotation", General, Vector3, false, "SPTR旋转")                                \
    X(PARTICLE_SPTR_POSITION, "Translate", General, Vector3, false, "SPTR位置")                               \
    X(PARTICLE_MAX_COUNT, "PARTICLE_MAX_COUNT", General, Int, false, "最大粒子数量")                          \
    X(PARTICLE_PREWARM, "PARTICLE_PREWARM", General, Bool, false, "预热")                                     \
    X(PARTICLE_LOOPING, "PARTICLE_LOOPING", General, Bool, false, "循环")                                     \
    X(PARTICLE_EMIT_RATE, "PARTICLE_EMIT_RATE", Particle, Int, false, "连续发射数量")                         \
    X(PARTICLE_EMIT_TYPE, "PARTICLE_EMIT_TYPE", General, Int, false, "发射方式")                              \
    X(PARTICLE_EMIT_BURST_COUNT, "PARTICLE_EMIT_BURST_COUNT", Particle, Int, false, "爆炸发射数量")           \
    X(PARTICLE_SHAPE_TYPE, "PARTICLE_SHAPE_TYPE", General, Int, false, "粒子形状")                            \
    X(PARTICLE_SHAPE_BOX_FROM, "PARTICLE_SHAPE_BOX_FROM", General, Int, false, "盒子形状发生发射方式")        \
    X(PARTICLE_SHAPE_CONE_FROM, "PARTICLE_SHAPE_CONE_FROM", General, Int, false, "椎体形状发生发射方式")      \
    X(PARTICLE_SHAPE_ANGLE, "PARTICLE_SHAPE_ANGLE", General, Float, false, "形状角度")                        \
    X(PARTICLE_SHAPE_RADIUS, "PARTICLE_SHAPE_RADIUS", General, Float, false, "形状半径")                      \
    X(PARTICLE_SHAPE_RADIUS_THICK, "PARTICLE_SHAPE_RADIUS_THICK", General, Float, false, "形状半径厚度")      \
    X(PARTICLE_SHAPE_SPRITE_URL, "PARTICLE_SHAPE_SPRITE_URL", General, String, false,                        \
      "精灵(消散)形状图像资源地址")                                                                           \
    X(PARTICLE_SHAPE_MESH_TYPE, "PARTICLE_SHAPE_MESH_TYPE", General, Int, false, "精灵(消散)形状发射方式")    \
    X(PARTICLE_SHAPE_BASE_TEXTURE_ENABLE, "PARTICLE_SHAPE_BASE_TEXTURE_ENABLE", General, Bool, false,        \
      "是否启用粒子纹理")                                                                                     \
    X(PARTICLE_SHAPE_BASE_VISIBLE, "PARTICLE_SHAPE_BASE_VISIBLE", General, Bool, false,                      \
      "显示精灵(消散)底图")                                                                                   \
    X(PARTICLE_SHAPE_POSITION, "PARTICLE_SHAPE_POSITION", General, Vector3, false, "粒子发射器位置")          \
    X(PARTICLE_SHAPE_ROTATION, "PARTICLE_SHAPE_ROTATION", General, Vector3, false, "粒子发射器旋转角度")      \
    X(PARTICLE_SHAPE_SCALE, "PARTICLE_SHAPE_SCALE", General, Vector3, false, "粒子发射器缩放比")              \
    X(PARTICLE_FORCE_GRAVITY, "PARTICLE_FORCE_GRAVITY", General, Float, false,                               \
      "重力数值 单位为1倍 地球的重力加速度")                                                                  \
    X(PARTICLE_FORCE_DIRECTION, "PARTICLE_FORCE_DIRECTION", General, Float, false,                           \
      "重力方向 仅考虑XY平面 0~360")                                                                          \
    X(PARTICLE_NOISE_STRENGTH, "PARTICLE_NOISE_STRENGTH", General, Float, false, "湍流强度")                  \
    X(PARTICLE_NOISE_FREQUENCY, "PARTICLE_NOISE_FREQUENCY", General, Float, false, "湍流频率")                \
    X(PARTICLE_NOISE_SPEED, "PARTICLE_NOISE_SPEED", General, Float, false, "湍流变化速度")                    \
    X(PARTICLE_SIZE_START, "PARTICLE_SIZE_START", Particle, Vector3, true, "粒子初始大小")                    \
    X(PARTICLE_SIZE_START_RANDOM, "PARTICLE_SIZE_START_RANDOM", Particle, Float, false, "粒子初始大小")       \
    X(PARTICLE_SIZE_LIFE, "PARTICLE_SIZE_LIFE", Particle, Float, false, "大小随生命周期变化")                 \
    X(PARTICLE_COLOR_TYPE, "PARTICLE_COLOR_TYPE", General, Int, false,                                       \
      "粒子颜色类型 0 仅起始颜色， 1 启用生命周期颜色")                                                       \
    X(PARTICLE_COLOR_START, "PARTICLE_COLOR_START", General, Color, false, "粒子起始颜色 随机范围")           \
    X(PARTICLE_COLOR_START_RANDOM, "PARTICLE_COLOR_START_RANDOM", General, Float, false,                     \
      "粒子起始颜色 随机范围")                                                                                \
    X(PARTICLE_OPACITY_START, "PARTICLE_OPACITY_START", General, Float, false, "粒子起始颜色 随机范围")       \
    X(PARTICLE_OPACITY_START_RANDOM, "PARTICLE_OPACITY_START_RANDOM", General, Float, false,                 \
      "粒子起始颜色 随机范围")                                                                                \
    X(PARTICLE_COLOR_LIFE, "PARTICLE_COLOR_LIFE", Particle, ColorKey, false, "粒子颜色 随生命周期变化")       \
    X(PARTICLE_OPACITY_LIFE, "PARTICLE_OPACITY_LIFE", Particle, AlphaKey, false,                             \
      "粒子不透明度 随生命周期变化")                                                                          \
    X(PARTICLE_LIFE_START, "PARTICLE_LIFE_START", Particle, Float, false, "粒子初始生命周期")                 \
    X(PARTICLE_LIFE_START_RANDOM, "PARTICLE_LIFE_START_RANDOM", Particle, Float, false,                      \
      "粒子初始生命周期 随机范围")                                                                            \
    X(PARTICLE_SELFROT_START, "PARTICLE_SELFROT_START", Particle, Vector3, true, "粒子初始自旋")              \
    X(PARTICLE_SELFROT_RANDOM, "PARTICLE_SELFROT_RANDOM", General, Float, false, "粒子初始自旋 随机范围")     \
    X(PARTICLE_SELFROT_SPEED, "PARTICLE_SELFROT_SPEED", General, Vector3, false,                             \
      "粒子自旋 随生命周期变化 rotation over lifetime angular velocity")                                      \
    X(PARTICLE_SELFROT_SPEED_RANDOM, "PARTICLE_SELFROT_SPEED_RANDOM", General, Float, false,                 \
      "粒子自旋 随机范围")                                                                                    \
    X(PARTICLE_STYLE_TYPE, "PARTICLE_STYLE_TYPE", General, Int, false,                                       \
      "粒子样式纹理 0 单图（静态） 1 图集（动态）")                                                           \
    X(PARTICLE_STYLE_TEXTURE, "PARTICLE_STYLE_TEXTURE", General, String, false,                              \
      "粒子样式纹理 图集纹理地址")                                                                            \
    X(PARTICLE_STYLE_EMIT_TYPE, "PARTICLE_STYLE_EMIT_TYPE", General, Int, false,                             \
      "粒子样式纹理 图集发射顺序")                                                                            \
    X(PARTICLE_STYLE_START_FRAME, "PARTICLE_STYLE_START_FRAME", General, Int, false,                         \
      "粒子样式纹理 图集发射顺序")                                                                            \
    X(PARTICLE_STYLE_DESC, "PARTICLE_STYLE_DESC", General, Vector2, false, "粒子样式纹理 图集描述")           \
    X(PARTICLE_STYLE_CYCLES, "PARTICLE_STYLE_CYCLES", General, Int, false, "粒子样式纹理 循环")               \
    X(PARTICLE_STYLE_BLEND, "PARTICLE_STYLE_BLEND", General, Int, false,                                     \
      "粒子样式纹理 混合模式 默认透明度混合 0 Normal 1 Screen 2 Multiple")                                    \
    X(PARTICLE_VELOCITY_START, "PARTICLE_VELOCITY_START", Particle, Float, false,                            \
      "粒子初始速度 main start speed")                                                                        \
    X(PARTICLE_VELOCITY_START_RANDOM, "PARTICLE_VELOCITY_START_RANDOM", General, Float, false,               \
      "粒子初始速度 随机数")                                                                                  \
    X(PARTICLE_VELOCITY_RATE, "PARTICLE_VELOCITY_RATE", General, Float, false,                               \
      "粒子初始速度 倍率 main simulation speed")                                                              \
    X(PARTICLE_VELOCITY_LINEAR, "PARTICLE_VELOCITY_LINEAR", General, Vector3, false,                         \
      "粒子线性速度 Velocity over lifetime")                                                                  \
    X(PARTICLE_VELOCITY_LINEAR_RANDOM, "PARTICLE_VELOCITY_LINEAR_RANDOM", General, Float, false,             \
      "粒子线性速度随机数 Velocity over lifetime")                                                            \
    X(PARTICLE_VELOCITY_ORBITAL, "PARTICLE_VELOCITY_ORBITAL", General, Vector3, false,                       \
      "粒子旋转速度 Velocity over lifetime")                                                                  \
    X(PARTICLE_VELOCITY_RADIAL, "PARTICLE_VELOCITY_RADIAL", General, Float, false,                           \
      "粒子径向速度 随生命周期变化率 Velocity over lifetime")                                                 \
    X(PARTICLE_VELOCITY_SPEED_MODIFIER, "PARTICLE_VELOCITY_SPEED_MODIFIER", Particle, Float, false,          \
      "粒子速度修饰 随生命周期变化率 Velocity over lifetime")                                                 \
    X(PARTICLE_VELOCITY_SPEED, "PARTICLE_VELOCITY_SPEED", Particle, Float, false,                            \
      "粒子速度系数 随生命周期变化 Limit Velocity over lifetime speed")                                       \
    X(PARTICLE_VELOCITY_DAMPEN, "PARTICLE_VELOCITY_DAMPEN", General, Float, false,                           \
      "粒子最大速度限制 Limit Velocity over lifetime speed")                                                  \
    X(PARTICLE_VELOCITY_STRETCH, "PARTICLE_VELOCITY_STRETCH", General, Bool, false,                          \
      "粒子随速度变化拉伸 Renderer mode billboard")                                                           \
    X(PARTICLE_SELECTED_OUTLINE, "PARTICLE_SELECTED_OUTLINE", General, Bool, false, "粒子选中状态")           \
    X(PARTICLE_CACHE_MODE, "PARTICLE_CACHE_MODE", General, Int, false, "粒子缓冲模式")                        \
    X(PARTICLE_SHAPE_HELPER_ENABLE, "PARTICLE_SHAPE_HELPER_ENABLE", General, Bool, false, "绘制形状-样式开关") \
    X(PARTICLE_SHAPE_HELPER_MODE, "PARTICLE_SHAPE_HELPER_MODE", General, Int, false, "绘制形状-样式")         \
    X(PARTICLE_SHAPE_HELPER_COUNT, "PARTICLE_SHAPE_HELPER_COUNT", General, Float, false, "绘制形状-点数量")   \
    X(PARTICLE_SHAPE_HELPER_SCALE, "PARTICLE_SHAPE_HELPER_SCALE", General, Vector2, false, "绘制形状-缩放")   \
    X(PARTICLE_SHAPE_HELPER_DRAW, "PARTICLE_SHAPE_HELPER_DRAW", General, Bool, false, "绘制形状-绘画")        \
    X(PARTICLE_SHAPE_HELPER_STRENGTH, "PARTICLE_SHAPE_HELPER_STRENGTH", General, Float, false, "绘制形状-粗细") \
    X(PARTICLE_SHAPE_HELPER_VERSION, "PARTICLE_SHAPE_HELPER_VERSION", General, Int, false, "绘制形状-版本")   \
    X(PARTICLE_TRANSFORM_MODE, "PARTICLE_TRANSFORM_MODE", General, Int, false, "渲染模式")                    \
    X(PARTICLE_RENDER_ALIGNMENT, "PARTICLE_RENDER_ALIGNMENT", General, Int, false, "粒子对齐方式")            \
    X(PARTICLE_TEST_POSITION, "PARTICLE_TEST_POSITION", General, Vector3, false, "测试图层-位置")             \
    X(PARTICLE_TEST_ENABLE, "PARTICLE_TEST_ENABLE", General, Bool, false, "测试图层-状态")                    \
    X(PARTICLE_TEST_USEMAINCAMERA, "PARTICLE_TEST_USEMAINCAMERA", General, Bool, false, "测试图层-使用观察相机") \
    X(PARTICLE_TEST_RENDER_INDIVIDUAL, "PARTICLE_TEST_RENDER_INDIVIDUAL", General, Bool, false,              \
      "测试图层-独立渲染测试图层")                                                                            \
    X(PARTICLE_TEST_RENDER_WITH_DEPTH, "PARTICLE_TEST_RENDER_WIDTH_DEPTH", General, Bool, false,             \
      "测试 - 粒子渲染时使用深度")                                                                            \
    X(PARTICLE_TEST_ROTATIONSIGN, "PARTICLE_TEST_ROTATIONSIGN", General, Vector3, false, "测试 - 旋转符号")   \
    X(PARTICLE_TEST_SROTATIONSIGN, "PARTICLE_TEST_SROTATIONSIGN", General, Vector3, false,                   \
      "测试 - SPTR旋转符号")                                                                                  \
    X(PARTICLE_TEST_XROTATIONSIGN, "PARTICLE_TEST_XROTATIONSIGN", General, Vector3, false,                   \
      "测试 - 坐标旋转符号")                                                                                  \
    X(PARTICLE_TEST_XSROTATIONSIGN, "PARTICLE_TEST_XSROTATIONSIGN", General, Vector3, false,                 \
      "测试 - 坐标SPTR旋转符号")                                                                              \
    X(PARTICLE_TEST_SIZESCALE, "PARTICLE_TEST_SIZESCALE", General, Float, false, "测试 - 辅助线倍率")

// One key of the table.
struct ZRParticleKeyInfo {
    // Made by stringizing the first column, so it follows a rename of the constant by itself. Find
    // does not look at it: searching for "PARTICLE_SPTR_SCALE" gives nothing, while "Scale" gives
    // the row whose constant has that name. The source file fills the fields by position, so their
    // order here must match the order in its entry macro.
    std::string_view constant;     // the constant's name, e.g. "PARTICLE_SPTR_SCALE"
    // Find compares this text exactly, including case. It should be unique in the table: with a
    // repeated text Find would return the earlier row, while the lists would hold both. The
    // constant PARTICLE_TEST_RENDER_WITH_DEPTH carries the text
    // "PARTICLE_TEST_RENDER_WIDTH_DEPTH"; the text is what gets matched, so altering it would stop
    // keys that arrive under the present spelling from being found.
    std::string_view key;          // the key text, e.g. "Scale"
    // The only field by which the rows are filtered into lists.
    ZRParticleKeyKind kind;
    // Not a guide to reading the host parameter of a particle key: PARTICLE_EMIT_RATE says Int
    // here, yet its parameter is text with a record inside, and the Int is the type within that
    // record.
    ZRValueType valueType;
    // Filled from the table's fifth column by position, which is why the column and the field need
    // not share a spelling. PARTICLE_SIZE_START and PARTICLE_SELFROT_START set it; Vector3 rows of
    // the general kind, such as "Scale", hold false.
    bool separatable;              // per-axis value (particle keys of Vector3 only)
    // Cannot identify a key, because rows may share a description: PARTICLE_COLOR_START and
    // PARTICLE_OPACITY_START have the same one.
    std::string_view description;
};

// Serves as a named scope for the constants and the lookups; the deleted constructor keeps anyone
// from making an object of it. Being static constexpr, the constants need no definition in a
// source file and can be used in constant expressions.
struct ZRParticleNames {
    ZRParticleNames() = delete;

// Uses the first two columns and ignores the others. The row for PARTICLE_SPTR_POSITION becomes a
// string_view member of that name holding "Translate". The macro still has to take six parameters,
// because the table passes six to whatever macro it is given; a new column means changing this
// macro and the entry macro in the source file together.
#define ZR_PARTICLE_KEY_CONSTANT(name, text, kind, type, separable, description) \
    static constexpr std::string_view name = text;
    // Declares one constant per row. Two rows with the same first column would declare one member
    // twice and fail to compile, whereas a repeated key text compiles without complaint. The
    // helper macro is undefined right afterwards, but the table macro has to stay defined because
    // the source file expands it again.
    ZR_PARTICLE_KEY_TABLE(ZR_PARTICLE_KEY_CONSTANT)
#undef ZR_PARTICLE_KEY_CONSTANT

    // Every key, in declaration order.
    static std::span<const ZRParticleKeyInfo> Keys() noexcept;
    // The entry of a key text, or none.
    static std::optional<ZRParticleKeyInfo> Find(std::string_view key) noexcept;
    // The key texts of one kind, in declaration order.
    static std::span<const std::string_view> GeneralKeys() noexcept;
    // Both lists are built by the first call that asks for them and are then reused, so the span
    // stays valid for later use. This one starts with PARTICLE_EMIT_RATE and
    // PARTICLE_EMIT_BURST_COUNT, the first particle rows of the table.
    static std::span<const std::string_view> ParticleKeys() noexcept;
};
