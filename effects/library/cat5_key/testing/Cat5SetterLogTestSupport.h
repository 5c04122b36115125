#pragma once
// Tests of category 5: the setter calls an effect receives, in order, to compare a parent's or a
// SetupParams' full setter sequence.
//
//   namespace { class ETEffect_5_7_2_mxLongShadow final
//       : public cat5test::SetterLog<ET::ETEffect_5_7_2_mxLongShadow> {}; }
//
// The logging class keeps the simple class name of the effect it logs, so its shader and key are
// the real effect's (ETEffect::New<...>() creates it like any effect).
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace cat5test {

// One line per call: "<setter> <key> <value>", numbers as the stream prints them (doubles with
// 17 significant digits), textures as "texture" or "none" with the name given.
template <class Base>
class SetterLog : public Base {
public:
    using TexturePtr = ET::ETEffect::TexturePtr;

    std::vector<std::string> calls;
    // The textures handed to SetupUrlInputValue, in order.
    std::vector<TexturePtr> textures;

    void SetupDoubleValue(const std::string& key, std::int32_t id, double value) override {
        calls.push_back("Double " + key + " " + Number(value));
        Base::SetupDoubleValue(key, id, value);
    }
    void SetupIntegerValue(const std::string& key, std::int32_t id, std::int32_t value) override {
        calls.push_back("Integer " + key + " " + std::to_string(value));
        Base::SetupIntegerValue(key, id, value);
    }
    void SetupColorValue(const std::string& key, std::int32_t id, const orvik::Color& value) override {
        calls.push_back("Color " + key + " " + Number(value.r) + "," + Number(value.g) + "," + Number(value.b) + "," +
                        Number(value.a));
        Base::SetupColorValue(key, id, value);
    }
    void SetupVector4Value(const std::string& key, std::int32_t id, const orvik::Vector4& value) override {
        calls.push_back("Vector4 " + key + " " + Number(value.x) + "," + Number(value.y) + "," + Number(value.z) + "," +
                        Number(value.w));
        Base::SetupVector4Value(key, id, value);
    }
    void SetupUrlInputValue(const std::string& key, std::int32_t id, const TexturePtr& value,
                            const std::string& name) override {
        calls.push_back("UrlInput " + key + " " + (value ? "texture" : "none") + " \"" + name + "\"");
        textures.push_back(value);
        Base::SetupUrlInputValue(key, id, value, name);
    }

    static std::string Number(double v) {
        std::ostringstream s;
        s.precision(17);
        s << v;
        return s.str();
    }
};

}  // namespace cat5test
