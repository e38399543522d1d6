#pragma once
// Preferences in an SQLite file, one row per key. Every commit is one
// transaction, complete before it returns, so a process killed right after it
// keeps all of its changes, and one killed during it keeps none. One process at
// a time owns the file (StoreLock); others may only read a copy of it.
#include "Platform/Services/PreferenceStore.h"
#include "Platform/Services/StoreLock.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens (or creates) the file and checks that it is a sound store. A file
    // that is not a database or is damaged throws a Damaged PreferenceStoreError
    // naming the file; one that cannot be opened for writing throws an
    // Unavailable one; one that another process owns throws an InUse one.
    // Either way the file is left as it was.
    explicit SqlitePreferenceStore(std::filesystem::path path);

    // Every entry the file holds, read without writing anything and without
    // owning it: for a file that is read-only or owned by another copy of the
    // game. Throws PreferenceStoreError as the constructor does.
    static std::vector<PreferenceEntry> ReadCopy(const std::filesystem::path& path);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    std::vector<PreferenceEntry> LoadAll() override;
    void Commit(const PreferenceChanges& changes) override;

private:
    struct CloseDatabase { void operator()(sqlite3* db) const; };
    struct FinalizeStatement { void operator()(sqlite3_stmt* statement) const; };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    enum class Access { Own, ReadOnly };
    SqlitePreferenceStore(std::filesystem::path path, Access access);

    [[noreturn]] void Fail(const std::string& what, bool damaged = false) const;
    [[noreturn]] void FailWithDatabaseMessage() const;
    void Execute(const char* sql);
    void CheckIntegrity();
    // Refuses a database that is not a preference store (another program's):
    // nothing of it is changed, not even its journal mode.
    void CheckItIsAStore();
    Statement Prepare(const char* sql);
    void StepToEnd(sqlite3_stmt* statement);
    void WriteOne(const std::string& key, const PreferenceValue& value);

    std::filesystem::path path_;
    // Declared first so that it is let go of last, once the file is closed.
    std::shared_ptr<StoreLock> lock_;
    // Declared before the statements so that they are finalized first.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement upsert_;
    Statement deleteOne_;
    Statement deleteAll_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
};

} // namespace Platform
