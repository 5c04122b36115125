/*
 * Translates blend modes to their names and checked integers to blend modes, both by a linear
 * search of one constant table, so a mode absent from that table is unknown to both directions.
 */
#include "render/blend/ZRBlendModeEnum.h"

#include <array>
#include <utility>

namespace ZRCoreRender {

namespace {

using E = ZRBlendModeEnum;
// The size must match the rows: an extra row fails to compile, while too large a size adds
// zero-valued pairs with empty names.
constexpr std::array<std::pair<E, std::string_view>, 32> kNames{{
    {E::Normal, "Normal"},           {E::Screen, "Screen"},
    {E::Multiply, "Multiply"},       {E::Overlay, "Overlay"},
    {E::HardLight, "HardLight"},     {E::LinearLight, "LinearLight"},
    {E::Darken, "Darken"},           {E::VividLight, "VividLight"},
    {E::SoftLight, "SoftLight"},     {E::ColorDodge, "ColorDodge"},
    {E::Lighten, "Lighten"},         {E::DarkerColor, "DarkerColor"},
    {E::Color, "Color"},             {E::Dissolve, "Dissolve"},
    {E::ColorBurn, "ColorBurn"},     {E::LinearBurn, "LinearBurn"},
    {E::LinearDodge, "LinearDodge"}, {E::LighterColor, "LighterColor"},
    {E::PinLight, "PinLight"},       {E::HardMix, "HardMix"},
    {E::Difference, "Difference"},   {E::Exclusion, "Exclusion"},
    {E::Subtract, "Subtract"},       {E::Divide, "Divide"},
    {E::Hue, "Hue"},                 {E::Saturation, "Saturation"},
    {E::Luminosity, "Luminosity"},   {E::Add, "Add"},
    {E::AlphaMask, "AlphaMask"},     {E::AlphaInverseMask, "AlphaInverseMask"},
    {E::LightMask, "LightMask"},     {E::LightInverseMask, "LightInverseMask"},
}};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run; an unlisted mode gives
// an empty view.
std::string_view ZRBlendModeName(ZRBlendModeEnum mode) noexcept {
    for (const auto& [value, name] : kNames)
        if (value == mode) return name;
    return {};
}

// Compares as integers and returns the table's own value, so an unlisted number never becomes an
// enum value.
std::optional<ZRBlendModeEnum> ZRBlendModeFromInt(std::int32_t value) noexcept {
    for (const auto& [mode, name] : kNames)
        if (static_cast<std::int32_t>(mode) == value) return mode;
    return std::nullopt;
}

}  // namespace ZRCoreRender
