// Any bytes given to the binary reader: either a clean SerializationError, or
// a record that saves again and reads back the same. The stream inspector
// must cope with the same bytes.
#include "Tessaro/Persistence/Nrbf/NrbfDump.h"
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/Record.h"
#include "Tessaro/Persistence/TwinRecords.h"

#include <cstdint>
#include <optional>
#include <span>

namespace {

template <class T>
void Load(std::span<const std::uint8_t> bytes) {
    std::optional<T> loaded;
    try {
        loaded = Tessaro::Nrbf::Deserialize<T>(bytes);
    } catch (const Tessaro::SerializationError&) {
        return;
    }
    // What loads must save (an exception here is a finding) and come back the same.
    const auto saved = Tessaro::Nrbf::Serialize(*loaded);
    if (Tessaro::Nrbf::Serialize(Tessaro::Nrbf::Deserialize<T>(saved)) != saved) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Load<Twins::Primitives>(bytes);
    Load<Twins::Texts>(bytes);
    Load<Twins::Arrays>(bytes);
    Load<Twins::Nesting>(bytes);
    Load<Twins::Enums>(bytes);
    Load<Twins::Lists>(bytes);
    Load<Twins::Node>(bytes);
    try {
        Tessaro::Nrbf::DumpJson(bytes);
    } catch (const Tessaro::SerializationError&) {
    } catch (const Tessaro::Nrbf::DumpRefused&) {
        // A valid stream whose dump would pass the size limit: declined, not a fault.
    }
    return 0;
}
