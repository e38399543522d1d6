#pragma once
// Stores one record as compact JSON in "data.json": in the data directory of
// an installed program, or in "Assets/" under the current directory while
// developing. Every failure is logged with its fixed prefix and raised again.
#include "Tessaro/Persistence/AtomicFileWriter.h"
#include "Tessaro/Persistence/FileSaver.h"
#include "Tessaro/Persistence/Json/JsonCodec.h"
#include "Tessaro/Persistence/StorableRecord.h"

#include <filesystem>
#include <string>

namespace Tessaro {

template <StorableRecord T>
struct JsonFileFormat {
    static constexpr const char* kFileName = "data.json";

    // The text is made before the file is touched: a record JSON cannot hold leaves it as it was.
    static void Store(const T& data, const std::string& path) {
        const std::string text = LogFailure("Serialization failed due to: ", [&] { return Json::ToText(data); });
        LogFailure("File save failed due to: ", [&] {
            AtomicFileWriter file(path);
            file.Write(text);
            file.Commit();
        });
    }

    static T Read(const std::string& path) {
        const std::string text =
            LogFailure("Couldn't read data from " + path + " due to: ", [&] { return InputFile(path).ReadAll(); });
        return LogFailure("Deserialization failed due to: ", [&] { return Json::FromText<T>(text); });
    }
};

template <StorableRecord T>
class JsonSaver final : public FileSaver<T, JsonFileFormat<T>> {
public:
    JsonSaver() = default;
    explicit JsonSaver(const std::filesystem::path& file) : FileSaver<T, JsonFileFormat<T>>(file) {}
};

} // namespace Tessaro
