#pragma once
// Turns a parsed document into one expected record type. It only ever builds
// the types the record declares: every class it meets must carry the expected
// name, library, member names and member types. What it builds is bounded too,
// so that shared references and runs of nulls cannot blow a small stream up
// into a huge record.
#include "Tessaro/Persistence/Nrbf/ClassShape.h"
#include "Tessaro/Persistence/Nrbf/NrbfDocument.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Tessaro::Nrbf {

class Binder {
public:
    explicit Binder(const Document& document);

    const Document& Doc() const { return doc_; }

    [[noreturn]] static void Fail(const std::string& reason);

    // The object a reference value names; `expected` says what was wanted, for the message.
    const Object& Resolve(const Value& value, const char* expected) const;
    // Fails unless the object is a class object exactly as described.
    void CheckClass(const Object& object, const ClassShape& shape);
    // Accounts for `bytes` of memory about to be built.
    void Spend(std::size_t bytes);

    // Held while the members of one record are read; records nest no deeper than kMaxNesting.
    class Nesting {
    public:
        explicit Nesting(Binder& binder);
        ~Nesting() { --binder_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Binder& binder_;
    };

private:
    const Document& doc_;
    std::size_t budget_;
    int depth_ = 0;
    std::vector<std::pair<std::size_t, const ClassShape*>> checked_;
};

} // namespace Tessaro::Nrbf
