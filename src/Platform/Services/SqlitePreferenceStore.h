#pragma once
// Preferences in an SQLite file, one row per key. Every write is committed
// before it returns, so a process killed right after a Set keeps the value.
#include "Platform/Services/PreferenceStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens (or creates) the file and checks that it is a sound store. A file
    // that is not a database, is damaged or cannot be opened for writing
    // throws PreferenceStoreError naming the file, and is left as it was.
    explicit SqlitePreferenceStore(std::filesystem::path path);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    std::vector<PreferenceEntry> LoadAll() override;
    void Write(const std::string& key, const PreferenceValue& value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;

private:
    struct CloseDatabase { void operator()(sqlite3* db) const; };
    struct FinalizeStatement { void operator()(sqlite3_stmt* statement) const; };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void FailWithDatabaseMessage() const;
    void Execute(const char* sql);
    void CheckIntegrity();
    Statement Prepare(const char* sql);
    void StepToEnd(sqlite3_stmt* statement);

    std::filesystem::path path_;
    // Declared before the statements so that they are finalized first.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement upsert_;
    Statement deleteOne_;
    Statement deleteAll_;
};

} // namespace Platform
