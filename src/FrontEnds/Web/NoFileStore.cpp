// The browser build has no SQLite and no files that outlive the page: the
// preferences live in the browser's storage (WebPreferenceStore). Opening a
// store file there fails like a store that cannot be opened.
#include "Platform/Services/PreferenceStoreError.h"
#include "Platform/Services/SqlitePreferenceStore.h"

namespace Platform {

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path) : path_(std::move(path)) {
    throw PreferenceStoreError("preference file " + path_.string() + " cannot be opened: the browser keeps preferences in its own storage");
}

std::vector<PreferenceEntry> SqlitePreferenceStore::ReadCopy(const std::filesystem::path& path) {
    throw PreferenceStoreError("preference file " + path.string() + " cannot be read: the browser keeps preferences in its own storage");
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;
void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3*) const {}
void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt*) const {}
std::vector<PreferenceEntry> SqlitePreferenceStore::LoadAll() { return {}; }
void SqlitePreferenceStore::Commit(const PreferenceChanges&) {}

} // namespace Platform
