#pragma once

namespace Tessaro {

// A persisted record. Init gives a brand-new record its first-run values; it is
// called only when no stored record exists yet, never on a loaded one.
class IData {
public:
    virtual ~IData() = default;
    virtual void Init() = 0;
};

} // namespace Tessaro
