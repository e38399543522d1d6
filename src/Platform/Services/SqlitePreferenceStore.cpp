#include "Platform/Services/SqlitePreferenceStore.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/PreferenceStoreError.h"

#include <sqlite3.h>

#include <algorithm>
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

// A path as SQLite's file: URI takes it: the characters that would end or
// escape the path are written as %XX.
std::string FileUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* kHex = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

// The store's files go through the system's own file layer with one change: a
// log that exists already is opened without "create". SQLite flushes the folder
// at the first flush of every log it opened with "create", which only a new
// file needs; without this every run's first durable commit cost two fsyncs.
sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

int OpenKeepingLog(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* real = Real(vfs);
    if ((flags & SQLITE_OPEN_WAL) && (flags & SQLITE_OPEN_CREATE) && name) {
        int exists = 0;
        if (real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && exists &&
            real->xOpen(real, name, file, flags & ~SQLITE_OPEN_CREATE, outFlags) == SQLITE_OK)
            return SQLITE_OK;
    }
    return real->xOpen(real, name, file, flags, outFlags);
}

sqlite3_vfs* StoreFiles() {
    static sqlite3_vfs* registered = [] {
        static sqlite3_vfs vfs{};
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        if (!real) return static_cast<sqlite3_vfs*>(nullptr);
        vfs.iVersion = 2;
        vfs.szOsFile = real->szOsFile;
        vfs.mxPathname = real->mxPathname;
        vfs.zName = "platform-preference-store";
        vfs.pAppData = real;
        vfs.xOpen = OpenKeepingLog;
        vfs.xDelete = [](sqlite3_vfs* v, const char* n, int sync) { return Real(v)->xDelete(Real(v), n, sync); };
        vfs.xAccess = [](sqlite3_vfs* v, const char* n, int f, int* out) { return Real(v)->xAccess(Real(v), n, f, out); };
        vfs.xFullPathname = [](sqlite3_vfs* v, const char* n, int size, char* out) {
            return Real(v)->xFullPathname(Real(v), n, size, out);
        };
        vfs.xDlOpen = [](sqlite3_vfs* v, const char* n) { return Real(v)->xDlOpen(Real(v), n); };
        vfs.xDlError = [](sqlite3_vfs* v, int size, char* out) { Real(v)->xDlError(Real(v), size, out); };
        vfs.xDlSym = [](sqlite3_vfs* v, void* h, const char* n) { return Real(v)->xDlSym(Real(v), h, n); };
        vfs.xDlClose = [](sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); };
        vfs.xRandomness = [](sqlite3_vfs* v, int size, char* out) { return Real(v)->xRandomness(Real(v), size, out); };
        vfs.xSleep = [](sqlite3_vfs* v, int micros) { return Real(v)->xSleep(Real(v), micros); };
        vfs.xCurrentTime = [](sqlite3_vfs* v, double* out) { return Real(v)->xCurrentTime(Real(v), out); };
        vfs.xGetLastError = [](sqlite3_vfs* v, int size, char* out) { return Real(v)->xGetLastError(Real(v), size, out); };
        vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
            return Real(v)->xCurrentTimeInt64(Real(v), out);
        };
        if (real->iVersion < 2 || sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) return static_cast<sqlite3_vfs*>(nullptr);
        return &vfs;
    }();
    return registered;
}

} // namespace

void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }

void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path)
    : SqlitePreferenceStore(std::move(path), Access::Own) {}

std::vector<PreferenceEntry> SqlitePreferenceStore::ReadCopy(const std::filesystem::path& path) {
    return SqlitePreferenceStore(path, Access::ReadOnly).LoadAll();
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, Access access) : path_(std::move(path)) {
    // Owning comes first: nothing, not even a recovery of the log, may touch a
    // file another copy of the game is writing.
    if (access == Access::Own) lock_ = StoreLock::Acquire(path_);

    const bool readOnly = access == Access::ReadOnly;
    std::error_code ec;
    // A read-only folder may hold no log beside a store closed cleanly, and one
    // cannot be made: then the file alone is the whole store.
    const bool noLog = readOnly && !std::filesystem::exists(path_.string() + "-wal", ec);
    if (readOnly && !std::filesystem::exists(path_, ec)) Fail("no such file");
    sqlite3* raw = nullptr;
    sqlite3_vfs* files = readOnly ? nullptr : StoreFiles();
    int rc = sqlite3_open_v2(path_.c_str(), &raw, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             files ? files->zName : nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        if (!db_) Fail(sqlite3_errstr(rc), IsDamageCode(rc));
        FailWithDatabaseMessage();
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    // A tool (or a copy reading what this one owns) may hold the file for a
    // moment; wait for it rather than failing the write.
    sqlite3_busy_timeout(db_.get(), 2000);
    if (!readOnly && sqlite3_db_readonly(db_.get(), "main") == 1) Fail("file is read-only");

    // Check before anything could write to the file, so a damaged store is
    // reported and left exactly as it was.
    if (readOnly && noLog) {
        try {
            CheckIntegrity();
            return;
        } catch (const PreferenceStoreError& e) {
            if (e.IsDamaged()) throw;
        }
        // The log's index cannot be made in a read-only folder; with no log
        // there is nothing beyond the file itself, so read it as it stands.
        const std::string uri = FileUri(path_) + "?immutable=1";
        db_.reset();
        raw = nullptr;
        rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db_.reset(raw);
        if (rc != SQLITE_OK) {
            if (!db_) Fail(sqlite3_errstr(rc), IsDamageCode(rc));
            FailWithDatabaseMessage();
        }
        sqlite3_extended_result_codes(db_.get(), 1);
    }
    CheckIntegrity();
    CheckItIsAStore();
    if (readOnly) return;

    // The log (WAL) keeps every commit to one append. A commit the caller marks
    // durable (progress) is flushed with one fsync of the log; others (a switch)
    // reach the kernel at once, so a killed process keeps them, and the disk
    // with the next durable one. The log is not folded into the file when the
    // store closes, which would cost two more fsyncs at every quit: it stays
    // beside the file, is read back on the next open, and is folded in by
    // SQLite's own checkpoint after about a thousand pages.
    //
    // A store made just now holds nothing a power cut could take: it is set up
    // without waiting for the disk (at worst the next start finds it damaged,
    // moves it aside and starts afresh, which is where it stood anyway).
    const bool fresh = std::filesystem::file_size(path_, ec) == 0 && !ec;
    Execute(fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL");
    Execute("PRAGMA journal_mode=WAL");
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Execute("CREATE TABLE IF NOT EXISTS preferences ("
            "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID");
    if (fresh) Execute("PRAGMA synchronous=NORMAL");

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

void SqlitePreferenceStore::CheckItIsAStore() {
    std::string others;
    Statement objects = Prepare("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name");
    bool hasTable = false;
    int rc;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string name = ColumnText(objects.get(), 0);
        if (name == "preferences") hasTable = true;
        else others += (others.empty() ? "" : ", ") + name;
    }
    if (rc != SQLITE_DONE) FailWithDatabaseMessage();
    std::string columns;
    if (hasTable) {
        Statement info = Prepare("PRAGMA table_info(preferences)");
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) columns += (columns.empty() ? "" : ",") + ColumnText(info.get(), 1);
        if (rc != SQLITE_DONE) FailWithDatabaseMessage();
    }
    if (others.empty() && (!hasTable || columns == "key,kind,value")) return;
    // Not damaged: it is someone else's, and stays exactly where and as it is.
    Fail("another program's database, not a preference store (it holds " + (others.empty() ? "preferences(" + columns + ")" : others) +
         "); it is left as it is");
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
    // Rows that are not what they claim (an older build, a hand edit, another
    // tool) are left out and left alone: one of them never costs the rest.
    std::string ignored;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        std::string kind = ColumnText(select.get(), 1);
        int type = sqlite3_column_type(select.get(), 2);
        auto ignore = [&](const char* why) {
            if (!ignored.empty()) ignored += ", ";
            ignored += "\"" + key + "\" (" + why + ")";
        };

        if (kind == PreferenceKindName(PreferenceKind::Int)) {
            if (type != SQLITE_INTEGER) {
                ignore("not a whole number");
                continue;
            }
            // Wider than the game's integers: the nearest one it has.
            sqlite3_int64 v = sqlite3_column_int64(select.get(), 2);
            out.push_back({std::move(key), static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX))});
        } else if (kind == PreferenceKindName(PreferenceKind::Float)) {
            // SQLite has no NaN: it turns one into NULL, so NULL reads back as NaN.
            if (type == SQLITE_NULL) {
                out.push_back({std::move(key), std::nanf("")});
                continue;
            }
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
                ignore("not a number");
                continue;
            }
            double v = sqlite3_column_double(select.get(), 2);
            if (std::isfinite(v)) v = std::clamp(v, -double{FLT_MAX}, double{FLT_MAX});
            out.push_back({std::move(key), static_cast<float>(v)});
        } else if (kind == PreferenceKindName(PreferenceKind::String)) {
            if (type != SQLITE_TEXT) {
                ignore("not text");
                continue;
            }
            out.push_back({std::move(key), ColumnText(select.get(), 2)});
        } else {
            ignore("a kind this build does not know");
        }
    }
    if (rc != SQLITE_DONE) FailWithDatabaseMessage();
    if (!ignored.empty())
        Log::Warning("Preferences: " + path_.string() + ": ignored " + ignored + "; left in the file as they are");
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
    // The next transaction's commit flushes the log to the disk. A pragma takes
    // effect when it is prepared, so it is prepared afresh each time.
    if (changes.IsDurable()) Execute("PRAGMA synchronous=FULL");
    struct BackToNormal {
        sqlite3* db;
        bool durable;
        ~BackToNormal() {
            if (durable) sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
    } backToNormal{db_.get(), changes.IsDurable()};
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
