#pragma once
// ETString: text operations on effect class names and asset names. Stateless, static only.
//
// Effect classes are named "ETEffect_" + key + "_" + short name (ETEffect_4_6_8_dualKawaseBlur);
// the key of a class or shader name is the first run "digits_digits_digits" in it.
#include <string>
#include <string_view>
#include <typeinfo>

namespace ET {

class ETString {
public:
    ETString() = delete;

    // The first match of "\d+_\d+_\d+" in text, or "" when there is none.
    // "ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing" -> "0_9_0"; "ETEffectRVAdapter" -> "".
    static std::string MatchEffectName(std::string_view text);
    // The same over the simple name (no namespace) of class T.
    template <class T>
    static std::string MatchEffectName() {
        return MatchEffectName(SimpleClassName(typeid(T)));
    }

    // The first match of "[eE][tT][eE][fF][fF][eE][cC][tT]_\d+_\d+_\d+[^\.]*" in text, or "":
    // "ETEffect" in any letter case, "_", the key and everything after it up to the first ".".
    // "shaders/ETEFFECT_2_3_0_unMult.shader" -> "ETEFFECT_2_3_0_unMult".
    static std::string MatchShaderName(std::string_view text);

    // text with every ':' and every '/' replaced by '_'.
    static std::string GetFileName(std::string_view text);

    // The simple name of a type: its demangled name without namespaces or template arguments'
    // qualifiers ("ET::ETEffect_4_6_8_dualKawaseBlur" -> "ETEffect_4_6_8_dualKawaseBlur").
    static std::string SimpleClassName(const std::type_info& type);
    template <class T>
    static std::string SimpleClassName() {
        return SimpleClassName(typeid(T));
    }
};

}  // namespace ET
