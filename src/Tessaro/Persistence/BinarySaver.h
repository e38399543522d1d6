#pragma once
// Stores one record in "data.bin" as a .NET remoting binary stream, which the
// .NET binary formatter reads as the record's .NET twin. Paths as for the JSON
// saver. Serialisation and deserialisation failures are logged with their
// fixed prefix and raised again; failures to open the file are raised unlogged.
#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Tessaro/Persistence/AtomicFileWriter.h"
#include "Tessaro/Persistence/ISaver.h"
#include "Tessaro/Persistence/Nrbf/NrbfCodec.h"
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/StorableRecord.h"

#include <cstdint>
#include <exception>
#include <span>
#include <string>

namespace Tessaro {

template <StorableRecord T>
class BinarySaver final : public ISaver<T> {
public:
    BinarySaver()
        : editorSavePath_("Assets/data.bin"),
          buildSavePath_(Platform::Application::DataPath().string() + "/data.bin") {}

    using ISaver<T>::Save;

    const std::string& EditorSavePath() const override { return editorSavePath_; }
    const std::string& BuildSavePath() const override { return buildSavePath_; }
    std::string GetPath() const override {
        return Platform::Application::IsDevelopment() ? editorSavePath_ : buildSavePath_;
    }

    void Save(const T* data) override {
        if (data == nullptr) throw NullReferenceError("Data cannot be null");
        AtomicFileWriter file(GetPath());
        try {
            file.Write(Nrbf::Serialize(*data));
            file.Commit();
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("Serialization failed due to: ") + error.what());
            throw;
        }
    }

    T Load() override {
        const std::string path = GetPath();
        T data{};
        if (PathExists(path)) {
            InputFile file(path);
            try {
                const std::string bytes = file.ReadAll();
                data = Nrbf::Deserialize<T>(
                    std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            } catch (const std::exception& error) {
                Platform::Log::Error(std::string("Deserialization failed due to: ") + error.what());
                throw;
            }
            return data;
        }
        data.Init();
        Save(&data);
        return data;
    }

    void Delete() override {
        if (PathExists(GetPath())) RemoveFile(GetPath());
    }

private:
    const std::string editorSavePath_;
    const std::string buildSavePath_;
};

} // namespace Tessaro
