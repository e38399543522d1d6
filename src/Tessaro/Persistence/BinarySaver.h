#pragma once
// Stores one record in "data.bin" as a .NET remoting binary stream, which the
// .NET binary formatter reads as the record's .NET twin. Paths as for the JSON
// saver. Every failure is logged with its fixed prefix and raised again: the
// stream is made before the file is touched, so a failure to write it reads as
// a write failure, not as a record that cannot be serialised.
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
        const auto bytes = LogFailure("Serialization failed due to: ", [&] { return Nrbf::Serialize(data); });
        LogFailure("File save failed due to: ", [&] {
            AtomicFileWriter file(path);
            file.Write(bytes);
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
