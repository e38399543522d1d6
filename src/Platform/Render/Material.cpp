/*
 * Property names are interned into small integer ids shared by the whole process, and materials
 * look their colours up by id. One mutex guards both directions of the table.
 */
#include "Platform/Render/Material.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace Platform {

namespace {
struct PropertyTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
// Built on first use, so initialisers of other static objects can already register names.
PropertyTable& Table() {
    static PropertyTable t;
    return t;
}
} // namespace

int Shader::PropertyToID(const std::string& name) {
    PropertyTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    // The id is the name's index in the vector, so entries must never be removed or reordered.
    int id = static_cast<int>(t.names.size());
    t.names.push_back(name);
    t.ids.emplace(name, id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    PropertyTable& t = Table();
    std::lock_guard lock(t.mutex);
    static const std::string none;
    return id >= 0 && static_cast<size_t>(id) < t.names.size() ? t.names[static_cast<size_t>(id)] : none;
}

int Material::ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

Color Material::GetColor(int id) const {
    auto it = colors_.find(id);
    // A colour that was never set reads as white, without being stored.
    return it != colors_.end() ? it->second : Color::White();
}

} // namespace Platform
