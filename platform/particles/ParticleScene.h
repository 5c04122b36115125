#pragma once
// A minimal scene for particle set-ups: named objects with a local transform, children and at
// most one component of each particle kind, instantiated from a template resource (JSON).
// These objects are independent of the runtime's global scene (they are never found by
// GameObject::Find and their camera is never the main camera).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/particles/ParticleSystem.h"

namespace orvik::particles {

struct Transform {
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::identity;
    Vector3 localScale = Vector3(1, 1, 1);

    Matrix4x4 localToParent() const { return Matrix4x4::TRS(localPosition, localRotation, localScale); }
};

class ParticleSceneObject {
public:
    explicit ParticleSceneObject(std::string name) : name_(std::move(name)) {}
    ParticleSceneObject(const ParticleSceneObject&) = delete;
    ParticleSceneObject& operator=(const ParticleSceneObject&) = delete;

    const std::string& name() const { return name_; }
    Transform transform;

    // Components (none when the object has no such component).
    std::unique_ptr<ParticleSystem> particleSystem;
    std::unique_ptr<ForceField> forceField;
    std::unique_ptr<ParticleCamera> camera;

    ParticleSceneObject& AddChild(std::string name);
    const std::vector<std::unique_ptr<ParticleSceneObject>>& children() const { return children_; }
    // The first direct child with this name, or nullptr.
    ParticleSceneObject* FindChild(std::string_view name) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<ParticleSceneObject>> children_;
};

// A particle set-up template: a JSON description of one root object and its children (see
// the README for the format). Instantiate() builds a fresh, independent object tree; force
// fields act on every particle system of the same instance, and each system's transform is
// its own object's transform.
class ParticleTemplate {
public:
    // Reads the template from JSON text; std::invalid_argument naming `source` when the text is
    // malformed or names an unknown setting.
    static ParticleTemplate FromJson(const std::string& text, const std::string& source = "template");
    // Loads the resource `name` (".json" appended) through Resources; ResourceError when absent.
    static ParticleTemplate Load(const std::string& name = "particle_system");

    std::unique_ptr<ParticleSceneObject> Instantiate() const;
    const std::string& source() const { return source_; }

private:
    std::string source_;
    std::string json_;
};

}  // namespace orvik::particles
