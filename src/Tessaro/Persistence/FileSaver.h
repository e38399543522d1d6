#pragma once
// The saver logic both file formats share: the two paths and the choice between
// them (or the one file a caller names), the refusal of a null record, the first load that initialises and
// stores a new record, and deletion. A format supplies the file name and how a
// record is stored and read, with its own failure texts:
//
//   struct Format {
//       static constexpr const char* kFileName = "data.x";
//       static void Store(const T& data, const std::string& path);
//       static T Read(const std::string& path);
//   };
#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Tessaro/Persistence/AtomicFileWriter.h"
#include "Tessaro/Persistence/ISaver.h"
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/StorableRecord.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace Tessaro {

// Runs `work`; a failure is logged as `prefix` + its message and raised again unchanged.
template <class Work>
decltype(auto) LogFailure(const std::string& prefix, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const std::exception& error) {
        Platform::Log::Error(prefix + error.what());
        throw;
    }
}

template <StorableRecord T, class Format>
class FileSaver : public ISaver<T> {
public:
    using ISaver<T>::Save;

    const std::string& EditorSavePath() const override { return editorSavePath_; }
    const std::string& BuildSavePath() const override { return buildSavePath_; }
    std::string GetPath() const override {
        return Platform::Application::IsDevelopment() ? editorSavePath_ : buildSavePath_;
    }

    void Save(const T* data) override {
        if (data == nullptr) throw NullReferenceError("Data cannot be null");
        const std::string path = GetPath();
        if (path.empty()) {
            const std::string why = "File save failed due to: no data directory (name the application, or give the saver a file)";
            Platform::Log::Error(why);
            throw FileError(why);
        }
        // The data directory is the platform's: made on the first write to it,
        // not when a saver is made. Other folders are the caller's to make.
        if (path == buildSavePath_ && !ownFile_) {
            std::error_code ec;
            std::filesystem::create_directories(Platform::Application::DataPath(), ec);
        }
        Format::Store(*data, path);
    }

    T Load() override {
        const std::string path = GetPath();
        T data{};
        if (PathExists(path)) {
            data = Format::Read(path); // a stored record is not initialised again
            return data;
        }
        data.Init();
        Save(&data);
        return data;
    }

    void Delete() override {
        if (PathExists(GetPath())) RemoveFile(GetPath());
    }

protected:
    // The format's file name in the data directory (or under Assets/ in
    // development mode): every saver of this format shares that one file.
    FileSaver()
        : editorSavePath_(std::string("Assets/") + Format::kFileName), buildSavePath_(DefaultBuildPath()) {}
    // One file of the caller's, in every mode: how two record types live side by side.
    explicit FileSaver(const std::filesystem::path& file)
        : editorSavePath_(file.string()), buildSavePath_(file.string()), ownFile_(true) {}

private:
    static std::string DefaultBuildPath() {
        const std::filesystem::path dir = Platform::Application::DataPath();
        return dir.empty() ? std::string() : dir.string() + "/" + Format::kFileName;
    }

    const std::string editorSavePath_;
    const std::string buildSavePath_;
    const bool ownFile_ = false;
};

} // namespace Tessaro
