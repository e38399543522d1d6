#pragma once
// A material: a shader name and named colour properties. Renderers hold materials
// by shared pointer; a renderer's own copy is made the first time code asks for
// its material (Renderer::GetMaterial), so changing one object's colour leaves
// every other object that shared the material alone.
#include "Platform/Math/Color.h"
#include "Platform/Render/Emblem.h"

#include <map>
#include <memory>
#include <string>

namespace Platform {

class Shader {
public:
    // A stable id for a property name ("_Color", "_BaseColor", ...).
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);
};

class Material {
public:
    Material() = default;
    explicit Material(std::string name, std::string shader = "Lit") : name_(std::move(name)), shader_(std::move(shader)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& ShaderName() const { return shader_; }
    void SetShaderName(std::string s) { shader_ = std::move(s); }

    // The main colour ("_Color").
    Color GetColor() const { return GetColor(ColorId()); }
    void SetColor(Color c) { SetColor(ColorId(), c); }

    Color GetColor(const std::string& property) const { return GetColor(Shader::PropertyToID(property)); }
    void SetColor(const std::string& property, Color c) { SetColor(Shader::PropertyToID(property), c); }
    Color GetColor(int id) const;
    void SetColor(int id, Color c) { colors_[id] = c; }
    bool HasProperty(int id) const { return colors_.count(id) != 0; }
    bool HasProperty(const std::string& property) const { return HasProperty(Shader::PropertyToID(property)); }

    // Glossiness for the window renderer, 0 (matte) to 1 (mirror-like).
    float smoothness = 0.5f;
    // The mark drawn on objects of this material (window renderer), while emblems are shown.
    Emblem emblem = Emblem::None;

    static int ColorId();

private:
    std::string name_;
    std::string shader_ = "Lit";
    std::map<int, Color> colors_;
};

using MaterialHandle = std::shared_ptr<Material>;

} // namespace Platform
