#pragma once
#include <string>

namespace Tessaro {

// Stores one record of type T in one file. Save takes a pointer so that callers
// holding an optional record can hand it over as is; a null one is refused.
template <class T>
class ISaver {
public:
    virtual ~ISaver() = default;

    virtual const std::string& EditorSavePath() const = 0;
    virtual const std::string& BuildSavePath() const = 0;
    virtual std::string GetPath() const = 0;

    virtual void Save(const T* data) = 0;
    void Save(const T& data) { Save(&data); }
    virtual T Load() = 0;
    virtual void Delete() = 0;
};

} // namespace Tessaro
