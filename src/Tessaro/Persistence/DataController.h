#pragma once
// The single point of access to the one stored record of type T: it owns the
// saver that the save type chose and forwards save, load and delete to it,
// on the calling thread or on a worker thread that the caller waits for.
#include "Platform/Core/Log.h"
#include "Tessaro/Persistence/BinarySaver.h"
#include "Tessaro/Persistence/ISaver.h"
#include "Tessaro/Persistence/JsonSaver.h"
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/SaveType.h"
#include "Tessaro/Persistence/StorableRecord.h"

#include <exception>
#include <memory>
#include <thread>

namespace Tessaro {

template <StorableRecord T>
class DataController {
public:
    // One controller per record type, made on first use.
    static DataController& Instance() {
        static DataController instance;
        return instance;
    }

    DataController(const DataController&) = delete;
    DataController& operator=(const DataController&) = delete;

    void Initialize(SaveType saveType) {
        if (isInitialized) {
            Platform::Log::Info("DataController is already initialized.");
            return;
        }
        isInitialized = true;
        InitSaver(saveType);
    }

    // Swaps the saver at any time; files of the previous saver stay where they are.
    void ForceInitialize(SaveType saveType) { InitSaver(saveType); }

    void Save(const T* data) {
        InitializationCheck();
        RequireSaver().Save(data);
    }
    void Save(const T& data) { Save(&data); }

    T Load() {
        InitializationCheck();
        return RequireSaver().Load();
    }

    void Delete() {
        InitializationCheck();
        RequireSaver().Delete();
    }

    // The save runs on a worker thread of its own and the call returns once it
    // has ended. A failure there is raised again here, after the join.
    void SaveConcurrent(const T* data) {
        InitializationCheck();
        std::exception_ptr failure;
        std::thread worker([this, data, &failure] {
            try {
                RequireSaver().Save(data);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        worker.join();
        if (failure) std::rethrow_exception(failure);
    }
    void SaveConcurrent(const T& data) { SaveConcurrent(&data); }

    T LoadConcurrent() {
        InitializationCheck();
        T data{};
        std::exception_ptr failure;
        std::thread worker([this, &data, &failure] {
            try {
                data = RequireSaver().Load();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        worker.join();
        if (failure) std::rethrow_exception(failure);
        return data;
    }

private:
    DataController() = default;

    void InitSaver(SaveType saveType) {
        switch (saveType) {
        case SaveType::Json: dataSaver = std::make_unique<JsonSaver<T>>(); break;
        case SaveType::Binary: dataSaver = std::make_unique<BinarySaver<T>>(); break;
        default: break; // not a save type: the saver in use, if any, stays
        }
    }

    void InitializationCheck() {
        if (isInitialized) return;
        Platform::Log::Info("DataController is not initialized, initializing with Json save type");
        Initialize(SaveType::Json);
    }

    ISaver<T>& RequireSaver() {
        if (!dataSaver) throw NullReferenceError("DataController has no saver: it was initialized with an unknown save type");
        return *dataSaver;
    }

    std::unique_ptr<ISaver<T>> dataSaver;
    bool isInitialized = false;
};

} // namespace Tessaro
