#pragma once
// A pair of bounds of one value kind with a random pick, interpolation, clamping
// and range tests. Nothing ties min to max: with min above max every operation
// still applies its formula as written.
namespace Tessaro {

template <class T>
class BaseRange {
public:
    T min{};
    T max{};

    virtual ~BaseRange() = default;

    // min..max at time, with time kept within 0..1.
    virtual T Get(float time) const = 0;
    // A random value inside the range, drawn from the shared generator.
    virtual T Get() const = 0;
    virtual T Clamp(T val) const = 0;
    // Clamps the caller's variable in place; a null pointer is left alone.
    virtual void Clamp(T* val) const = 0;
    virtual bool IsInRangeExclusive(T val) const = 0;
    virtual bool IsInRangeInclusive(T val) const = 0;

protected:
    BaseRange() = default;
    BaseRange(const BaseRange&) = default;
    BaseRange& operator=(const BaseRange&) = default;
};

} // namespace Tessaro
