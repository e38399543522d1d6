#pragma once
// The range operations, written once for all four ranges by working one
// component at a time: a float or an int is a range of one component, the
// vectors of two and three. A value is in range only when every component is,
// and a random pick draws once per component, in component order (x, y, z).
#include "Platform/Core/Random.h"
#include "Tessaro/Math/BaseRange.h"
#include "Tessaro/Math/ClampProgress.h"

namespace Tessaro {

namespace detail {
// How a range's value kind splits into components; each range's header
// supplies its own:
//   using Component = float or int;
//   static constexpr int kCount;
//   static Component& At(T& value, int index);
//   static Component Lerp(Component min, Component max, float t); // t within 0..1
template <class T>
struct RangeComponents;

// What the float-valued kinds share: interpolation in single precision.
struct FloatComponents {
    using Component = float;
    static float Lerp(float min, float max, float t) { return min + (max - min) * t; }
};
} // namespace detail

template <class T>
class ComponentRange : public BaseRange<T> {
    using Components = detail::RangeComponents<T>;
    using Component = typename Components::Component;

public:
    T Get(float time) const override {
        const float t = ClampProgress(time);
        return Each([t](Component lo, Component hi, Component) { return Components::Lerp(lo, hi, t); });
    }

    T Get() const override {
        // Each runs the components in order, so the draws come x first.
        return Each([](Component lo, Component hi, Component) { return Platform::Random::Range(lo, hi); });
    }
    // The same pick, drawing from the caller's engine.
    template <std::uniform_random_bit_generator G>
    T Get(G& engine) const {
        return Each([&engine](Component lo, Component hi, Component) { return Platform::Random::Range(engine, lo, hi); });
    }

    // With min above max, a value below min gives min and every other value max.
    T Clamp(T val) const override {
        return Each(
            [](Component lo, Component hi, Component v) {
                if (v < lo) return lo;
                if (v > hi) return hi;
                return v;
            },
            val);
    }

    // A null pointer is left alone.
    void Clamp(T* val) const override {
        if (val) *val = Clamp(*val);
    }

    bool IsInRangeExclusive(T val) const override {
        return All([](Component lo, Component hi, Component v) { return lo < v && v < hi; }, val);
    }

    bool IsInRangeInclusive(T val) const override {
        return All([](Component lo, Component hi, Component v) { return lo <= v && v <= hi; }, val);
    }

protected:
    ComponentRange() = default;

private:
    // A value whose every component is `make(lo, hi, val)` of that component.
    template <class Make>
    T Each(Make make, T val = T{}) const {
        T out = val;
        T lo = this->min, hi = this->max;
        for (int i = 0; i < Components::kCount; ++i)
            Components::At(out, i) = make(Components::At(lo, i), Components::At(hi, i), Components::At(val, i));
        return out;
    }

    template <class Test>
    bool All(Test test, T val) const {
        T lo = this->min, hi = this->max;
        for (int i = 0; i < Components::kCount; ++i)
            if (!test(Components::At(lo, i), Components::At(hi, i), Components::At(val, i))) return false;
        return true;
    }
};

} // namespace Tessaro
