/*
 * Gives a new material a starting value for every property its shader declares, by copying the
 * parsed declarations into the property sheet under their ids.
 */
#include "platform/gpu/Material.h"

#include "platform/gpu/GpuError.h"
#include "platform/gpu/Texture.h"

namespace orvik::gpu {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    // Checked once here because passCount, name, ActiveVariant and HasProperty use shader_ without
    // testing it.
    if (!shader_) throw GpuError("Material: the shader is null");
    for (const ShaderPropertyDecl& p : shader_->source().properties) {
        const int id = Shader::PropertyToID(p.name);
        switch (p.type) {
            case ShaderPropertyType::Float: sheet_.SetFloat(id, p.defaults[0]); break;
            // Defaults are stored as floats, so the cast drops any fraction: 2.9 becomes 2.
            case ShaderPropertyType::Int: sheet_.SetInt(id, static_cast<int>(p.defaults[0])); break;
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector:
                sheet_.SetVector(id, Vector4(p.defaults[0], p.defaults[1], p.defaults[2], p.defaults[3]));
                break;
            case ShaderPropertyType::Matrix: {
                Matrix4x4 m;
                for (int i = 0; i < 16; ++i) m.m[i] = p.defaults[i];
                sheet_.SetMatrix(id, m);
                break;
            }
            case ShaderPropertyType::Texture: {
                // A declaration without a default name asks for "black", and a name Builtin has no
                // texture for falls back to blackTexture on the next line.
                auto tex = Texture2D::Builtin(p.textureDefault.empty() ? "black" : p.textureDefault);
                sheet_.SetTexture(id, tex ? tex : Texture2D::blackTexture());
                break;
            }
            case ShaderPropertyType::FloatArray:
                // Arrays do not read p.defaults; they get arraySize elements, which fixes their
                // length from the start.
                sheet_.SetFloatArray(id, std::vector<float>(static_cast<size_t>(p.arraySize), 0.0f));
                break;
            case ShaderPropertyType::VectorArray:
                sheet_.SetVectorArray(id, std::vector<Vector4>(static_cast<size_t>(p.arraySize)));
                break;
            case ShaderPropertyType::MatrixArray:
                sheet_.SetMatrixArray(id, std::vector<Matrix4x4>(static_cast<size_t>(p.arraySize)));
                break;
        }
    }
}

bool Material::HasProperty(int id) const { return shader_->FindPropertyDecl(id) != nullptr || sheet_.Has(id); }

}  // namespace orvik::gpu
