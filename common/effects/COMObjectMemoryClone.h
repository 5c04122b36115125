#pragma once
// COMObjectMemoryClone: deep copies through serialisation.
//
// The value is written with a binary serialiser (MessagePack of its nlohmann::json form) into
// memory and a new value is read back from those bytes, so the copy shares nothing with the
// original, whatever pointers the original held. The type must be serialisable: it needs
// nlohmann::json's to_json and from_json (a type without them does not compile); a value whose
// serialised form cannot be read back throws std::invalid_argument with the serialiser's reason.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class COMObjectMemoryClone {
public:
    COMObjectMemoryClone() = delete;

    template <class T>
    static T MemoryClone(const T& a) {
        try {
            const nlohmann::json written = a;
            const std::vector<std::uint8_t> stream = nlohmann::json::to_msgpack(written);
            const nlohmann::json read = nlohmann::json::from_msgpack(stream);
            return read.get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw std::invalid_argument(std::string("COMObjectMemoryClone.MemoryClone: ") + e.what());
        }
    }
};
