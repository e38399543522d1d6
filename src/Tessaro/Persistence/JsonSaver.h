#pragma once
// Stores one record as compact JSON in "data.json": in the data directory of
// an installed program, or in "Assets/" under the current directory while
// developing. Every failure is logged with its fixed prefix and raised again.
#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Tessaro/Persistence/AtomicFileWriter.h"
#include "Tessaro/Persistence/ISaver.h"
#include "Tessaro/Persistence/Json/JsonCodec.h"
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/StorableRecord.h"

#include <exception>
#include <string>

namespace Tessaro {

template <StorableRecord T>
class JsonSaver final : public ISaver<T> {
public:
    JsonSaver()
        : editorSavePath_("Assets/data.json"),
          buildSavePath_(Platform::Application::DataPath().string() + "/data.json") {}

    using ISaver<T>::Save;

    const std::string& EditorSavePath() const override { return editorSavePath_; }
    const std::string& BuildSavePath() const override { return buildSavePath_; }
    std::string GetPath() const override {
        return Platform::Application::IsDevelopment() ? editorSavePath_ : buildSavePath_;
    }

    void Save(const T* data) override {
        if (data == nullptr) throw NullReferenceError("Data cannot be null");
        std::string text;
        try {
            text = Json::ToText(*data);
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("Serialization failed due to: ") + error.what());
            throw;
        }
        try {
            AtomicFileWriter file(GetPath());
            file.Write(text);
            file.Commit();
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("File save failed due to: ") + error.what());
            throw;
        }
    }

    T Load() override {
        const std::string path = GetPath();
        T data{};
        if (PathExists(path)) {
            std::string text;
            try {
                text = InputFile(path).ReadAll();
            } catch (const std::exception& error) {
                Platform::Log::Error("Couldn't read data from " + path + " due to: " + error.what());
                throw;
            }
            try {
                data = Json::FromText<T>(text);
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
