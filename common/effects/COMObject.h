#pragma once
// COMObject: the common base of the effect framework's value records (size, vector and cache
// records) and of the counted render textures of the effect texture factory.
//
// It carries no state. Records derived from it are handled through pointers, so "is there a
// record" is the pointer's own truth value; IsValid spells that out for generic code.
class COMObject {
public:
    COMObject() = default;
    COMObject(const COMObject&) = default;
    COMObject& operator=(const COMObject&) = default;
    COMObject(COMObject&&) = default;
    COMObject& operator=(COMObject&&) = default;
    virtual ~COMObject() = default;

    // True when the record exists.
    static bool IsValid(const COMObject* object) noexcept { return object != nullptr; }
};
