#pragma once
// Components list the references they hold so that a copied hierarchy can point
// its internal references at the copies (see Component::VisitReferences).
#include "Platform/Scene/Ref.h"

#include <array>
#include <optional>
#include <vector>

namespace Platform {

class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;
    virtual void Visit(LiveRef& ref) = 0;

    template <class T>
    void operator()(Ref<T>& ref) {
        LiveRef live = ref.Live();
        Visit(live);
        ref = Ref<T>::FromLive(live);
    }
    template <class T>
    void operator()(std::vector<T>& list) {
        for (auto& item : list) (*this)(item);
    }
    template <class T, size_t N>
    void operator()(std::array<T, N>& list) {
        for (auto& item : list) (*this)(item);
    }
    // Anything else that holds references offers VisitReferences itself.
    template <class T>
        requires requires(T& t, ReferenceVisitor& v) { t.VisitReferences(v); }
    void operator()(T& holder) {
        holder.VisitReferences(*this);
    }
};

} // namespace Platform
