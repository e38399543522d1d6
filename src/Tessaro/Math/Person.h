#pragma once
// A name and a gender, as PersonFactory makes them.
#include "Tessaro/Math/Gender.h"

#include <string>

namespace Tessaro {

class Person {
public:
    Person() = default;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    Tessaro::Gender Gender() const { return gender; }
    void SetGender(Tessaro::Gender value) { gender = value; }

    // "Name: Anna, Gender: Female"
    std::string ToString() const { return "Name: " + name + ", Gender: " + GenderName(gender); }

private:
    std::string name;
    Tessaro::Gender gender = Tessaro::Gender::Male;
};

} // namespace Tessaro
