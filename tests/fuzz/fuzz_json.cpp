// Any text given to the JSON loader: either a clean SerializationError, or a
// record that saves again and reads back the same.
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/Record.h"
#include "Tessaro/Persistence/TwinRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

template <class T>
void Load(std::string_view text) {
    std::optional<T> loaded;
    try {
        loaded = Tessaro::Json::FromText<T>(text);
    } catch (const Tessaro::SerializationError&) {
        return;
    }
    const std::string saved = Tessaro::Json::ToText(*loaded);
    if (Tessaro::Json::ToText(Tessaro::Json::FromText<T>(saved)) != saved) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Load<Twins::Primitives>(text);
    Load<Twins::Texts>(text);
    Load<Twins::Arrays>(text);
    Load<Twins::Nesting>(text);
    Load<Twins::Enums>(text);
    Load<Twins::Lists>(text);
    Load<Twins::Node>(text);
    return 0;
}
