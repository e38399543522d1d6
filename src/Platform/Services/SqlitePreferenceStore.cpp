#include "Platform/Services/SqlitePreferenceStore.h"

#include "Platform/Services/PreferenceStoreError.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

// Resets a statement however its step ended, so it can be run again and
// releases the values bound to it.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The file itself is bad, as opposed to out of reach for now.
bool IsDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

} // namespace

void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }

void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path) : path_(std::move(path)) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        if (!db_) Fail(sqlite3_errstr(rc), IsDamageCode(rc));
        FailWithDatabaseMessage();
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    // Another process (a second copy of the game, a tool) may hold the file
    // for a moment; wait for it rather than failing the write.
    sqlite3_busy_timeout(db_.get(), 2000);
    if (sqlite3_db_readonly(db_.get(), "main") == 1) Fail("file is read-only");

    // Check before anything could write to the file, so a damaged store is
    // reported and left exactly as it was.
    CheckIntegrity();

    // WAL with synchronous=NORMAL: a commit appends to the write-ahead log with
    // one write() and no fsync. Once the call returns the data is in the
    // kernel, so a killed process keeps it; only a power cut in the following
    // moments can lose the newest writes, and never corrupts the file.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("CREATE TABLE IF NOT EXISTS preferences ("
            "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID");

    upsert_ = Prepare("INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    deleteOne_ = Prepare("DELETE FROM preferences WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM preferences");
    // IMMEDIATE takes the write lock at once, so a commit never fails half-way
    // for want of it (the busy timeout covers the wait).
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

void SqlitePreferenceStore::Fail(const std::string& what, bool damaged) const {
    throw PreferenceStoreError(path_.string() + ": " + what,
                               damaged ? PreferenceStoreError::Cause::Damaged : PreferenceStoreError::Cause::Unavailable);
}

void SqlitePreferenceStore::FailWithDatabaseMessage() const {
    Fail(sqlite3_errmsg(db_.get()), IsDamageCode(sqlite3_extended_errcode(db_.get())));
}

void SqlitePreferenceStore::Execute(const char* sql) {
    Statement statement = Prepare(sql);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) FailWithDatabaseMessage();
}

void SqlitePreferenceStore::CheckIntegrity() {
    // The store is a handful of rows, so a full quick check costs next to nothing.
    Statement check = Prepare("PRAGMA quick_check");
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) FailWithDatabaseMessage();
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict == "ok") return;
    // The report spans lines; keep the error to one log line.
    for (char& c : verdict)
        if (c == '\n') c = ' ';
    Fail("damaged store (" + verdict + ")", true);
}

SqlitePreferenceStore::Statement SqlitePreferenceStore::Prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        FailWithDatabaseMessage();
    }
    return Statement(raw);
}

void SqlitePreferenceStore::StepToEnd(sqlite3_stmt* statement) {
    ResetOnExit reset(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) FailWithDatabaseMessage();
}

std::vector<PreferenceEntry> SqlitePreferenceStore::LoadAll() {
    Statement select = Prepare("SELECT key, kind, value FROM preferences");
    std::vector<PreferenceEntry> out;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        std::string kind = ColumnText(select.get(), 1);
        int type = sqlite3_column_type(select.get(), 2);
        auto damaged = [&]() { Fail("damaged entry for key \"" + key + "\"", true); };

        if (kind == PreferenceKindName(PreferenceKind::Int)) {
            if (type != SQLITE_INTEGER) damaged();
            sqlite3_int64 v = sqlite3_column_int64(select.get(), 2);
            if (v < INT_MIN || v > INT_MAX) damaged();
            out.push_back({std::move(key), static_cast<int>(v)});
        } else if (kind == PreferenceKindName(PreferenceKind::Float)) {
            // SQLite has no NaN: it turns one into NULL, so NULL reads back as NaN.
            if (type == SQLITE_NULL) {
                out.push_back({std::move(key), std::nanf("")});
                continue;
            }
            if (type != SQLITE_FLOAT) damaged();
            double v = sqlite3_column_double(select.get(), 2);
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX) damaged();
            out.push_back({std::move(key), static_cast<float>(v)});
        } else if (kind == PreferenceKindName(PreferenceKind::String)) {
            if (type != SQLITE_TEXT) damaged();
            out.push_back({std::move(key), ColumnText(select.get(), 2)});
        } else {
            damaged();
        }
    }
    if (rc != SQLITE_DONE) FailWithDatabaseMessage();
    return out;
}

void SqlitePreferenceStore::WriteOne(const std::string& key, const PreferenceValue& value) {
    sqlite3_stmt* s = upsert_.get();
    ResetOnExit reset(s);
    BindText(s, 1, key);
    sqlite3_bind_text(s, 2, PreferenceKindName(KindOf(value)), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        if (std::isnan(*f))
            sqlite3_bind_null(s, 3);
        else
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
        BindText(s, 3, std::get<std::string>(value));
    }
    if (sqlite3_step(s) != SQLITE_DONE) FailWithDatabaseMessage();
}

void SqlitePreferenceStore::Commit(const PreferenceChanges& changes) {
    auto apply = [this, &changes] {
        if (changes.DeletesAll()) StepToEnd(deleteAll_.get());
        for (const auto& [key, value] : changes.Changes()) {
            if (value) {
                WriteOne(key, *value);
            } else {
                BindText(deleteOne_.get(), 1, key);
                StepToEnd(deleteOne_.get());
            }
        }
    };
    if (changes.Empty()) return;
    // One statement is a transaction of its own; spare the two extra steps.
    if (!changes.DeletesAll() && changes.Changes().size() == 1) {
        apply();
        return;
    }
    StepToEnd(begin_.get());
    try {
        apply();
        StepToEnd(commit_.get());
    } catch (...) {
        // A failed COMMIT can leave the transaction open; end it so the next
        // commit starts clean and nothing of this one is kept.
        if (!sqlite3_get_autocommit(db_.get())) {
            ResetOnExit reset(rollback_.get());
            sqlite3_step(rollback_.get());
        }
        throw;
    }
}

} // namespace Platform
