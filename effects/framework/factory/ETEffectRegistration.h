#pragma once
// ET_REGISTER_EFFECT(ClassName): binds an effect class to its row of the registration table.
//
// One line in the class's own .cpp, after the class's definitions, at namespace ET scope:
//
//   ET_REGISTER_EFFECT(ETEffect_0_0_0_input);
//
// At static-initialisation time it records "ETEffect_0_0_0_input" -> &ETConstructEffect<T> in a
// function-local static registry (so the order in which translation units initialise does not
// matter). ETEffectFactory joins the rows of ETEffectRegistrationTable.tsv with these bindings by
// class name when it prepares; a binding whose class name is not a table row fails there.
//
// The effect library is linked as object files into the one shared engine library (object
// libraries, not static archives), so every object file and its registrar is kept: the linker
// never drops a translation unit that nothing references by symbol.
#include <map>
#include <string>

#include "effects/framework/factory/ETEffectFactory.h"

namespace ET {

// Class name -> constructor, in class-name order. Filled before main by ET_REGISTER_EFFECT.
using ETEffectBindings = std::map<std::string, ETEffectConstructorFn>;
ETEffectBindings& ETEffectBindingRegistry();

// Records the binding; a second binding of one class name keeps the first (a class is defined
// once, so only a pasted line can repeat it). Returns true (the value only serves the static
// initialiser).
bool ETBindEffectClass(const char* className, ETEffectConstructorFn construct);

}  // namespace ET

#define ET_REGISTER_EFFECT_CONCAT2(a, b) a##b
#define ET_REGISTER_EFFECT_CONCAT(a, b) ET_REGISTER_EFFECT_CONCAT2(a, b)
#define ET_REGISTER_EFFECT(Class)                                                          \
    [[maybe_unused]] static const bool ET_REGISTER_EFFECT_CONCAT(kETEffectBound_, Class) = \
        ::ET::ETBindEffectClass(#Class, &::ET::ETConstructEffect<Class>)
