#pragma once
// The shape of a .NET class as this program knows it: what the writer puts in
// a class record, and what the reader insists on finding there.
#include "Tessaro/Persistence/Nrbf/NrbfFormat.h"

#include <string>
#include <vector>

namespace Tessaro::Nrbf {

struct MemberShape {
    BinaryType binary = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None; // Primitive and PrimitiveArray
    std::string className;                         // SystemClass and Class
    std::string library;                           // Class only: the full library name

    bool operator==(const MemberShape&) const = default;
};

struct ClassShape {
    std::string name;
    std::string library; // empty for a class of the core library
    std::vector<std::string> memberNames;
    std::vector<MemberShape> memberTypes;

    bool IsSystem() const { return library.empty(); }
};

} // namespace Tessaro::Nrbf
