#pragma once
// Stores one record in "data.bin" as a .NET remoting binary stream, which the
// .NET binary formatter reads as the record's .NET twin. Paths as for the JSON
// saver. Serialisation and deserialisation failures are logged with their
// fixed prefix and raised again; failures to open the file are raised unlogged.
#include "Tessaro/Persistence/AtomicFileWriter.h"
#include "Tessaro/Persistence/FileSaver.h"
#include "Tessaro/Persistence/Nrbf/NrbfCodec.h"
#include "Tessaro/Persistence/StorableRecord.h"

#include <cstdint>
#include <span>
#include <filesystem>
#include <string>

namespace Tessaro {

template <StorableRecord T>
struct BinaryFileFormat {
    static constexpr const char* kFileName = "data.bin";

    static void Store(const T& data, const std::string& path) {
        AtomicFileWriter file(path);
        LogFailure("Serialization failed due to: ", [&] {
            file.Write(Nrbf::Serialize(data));
            file.Commit();
        });
    }

    static T Read(const std::string& path) {
        InputFile file(path);
        return LogFailure("Deserialization failed due to: ", [&] {
            const std::string bytes = file.ReadAll();
            return Nrbf::Deserialize<T>(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        });
    }
};

template <StorableRecord T>
class BinarySaver final : public FileSaver<T, BinaryFileFormat<T>> {
public:
    BinarySaver() = default;
    explicit BinarySaver(const std::filesystem::path& file) : FileSaver<T, BinaryFileFormat<T>>(file) {}
};

} // namespace Tessaro
