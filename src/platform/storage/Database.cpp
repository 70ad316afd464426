/*
 * Keeps settings and grouped text entries in one SQLite file, and decides what happens when that
 * file cannot be used. Opening first copies a rollback journal if there is one, then tries the
 * file; a fault in the file itself gets it renamed and a fresh one tried once, while a fault of
 * the machine leads to no rename. Later reads and writes share one connection, each through a
 * short-lived Statement that remembers its first error, so callers bind freely and test only the
 * result of Step. Error text belongs to the connection and must be read before another call
 * replaces it.
 */
#include "platform/storage/Database.h"

// Sections: statements; opening and checking a file; moving a bad file aside; settings; entry groups.

#include <sqlite3.h>

#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/storage/FaultableDisk.h"

namespace sorvi::storage {

namespace fs = std::filesystem;

struct Database::Impl {
    // The connection goes through a disk of its own, healthy unless a test or a scenario breaks it;
    // declared first so that it outlives the connection.
    FaultableDisk disk;
    sqlite3* db = nullptr;
    ~Impl() {
        // SQLite can hand out a connection even when opening it failed, and that one has to be
        // closed too. The pointer stays null when no open was tried.
        if (db != nullptr) {
            // With a statement still alive, close_v2 succeeds but keeps the connection going until
            // that statement is finalized. No Statement may therefore outlive this object, or the
            // connection would go on using a disk that is gone.
            sqlite3_close_v2(db);
        }
    }
};

namespace {

// ---- statements ----------------------------------------------------------------------------------------

// Why the last call on `db` failed, as SQLite says it, with what the system said where it said
// something ("disk I/O error (Read-only file system)"), and who holds a lock.
std::string Cause(sqlite3* db) {
    std::string cause = sqlite3_errmsg(db);
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    if (primary == SQLITE_BUSY) {
        cause += " (another process is using the file)";
    } else if (const int error = sqlite3_system_errno(db);
               error != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
        // SQLite keeps the number of the most recent I/O or open failure, so it belongs to the
        // present error only under these two primary codes.
        cause += std::string(" (") + std::strerror(error) + ")";
    }
    return cause;
}

// A prepared statement that finalizes itself. Text is bound with SQLITE_TRANSIENT: SQLite copies it.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : mDb(db) {
        // The length -1 reads the SQL up to its end, and the null tail pointer ignores anything
        // after the first statement; texts with several statements go through Exec.
        mRc = sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(mStmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return mRc == SQLITE_OK && mStmt != nullptr; }
    void Bind(int index, std::string_view text) {
        // Positions count from 1, as in ?1. The length is passed along, so the view need not end
        // in a zero byte.
        Check(sqlite3_bind_text(mStmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    void Bind(int index, double value) { Check(sqlite3_bind_double(mStmt, index, value)); }
    void Bind(int index, int64_t value) { Check(sqlite3_bind_int64(mStmt, index, value)); }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        // An error from preparing or binding comes out here, so a statement whose value could not
        // be bound is not run with NULL in its place.
        if (mRc != SQLITE_OK) {
            return mRc;
        }
        return sqlite3_step(mStmt);
    }
    // Makes the statement ready for another run. SQLite keeps bound values across a reset, so they
    // are cleared separately. mRc is left alone: a bind that failed in one round also stops the
    // later ones.
    void Reset() {
        sqlite3_reset(mStmt);
        sqlite3_clear_bindings(mStmt);
    }
    int ColumnType(int column) const { return sqlite3_column_type(mStmt, column); }
    double ColumnDouble(int column) const { return sqlite3_column_double(mStmt, column); }
    int64_t ColumnInt(int column) const { return sqlite3_column_int64(mStmt, column); }
    std::string ColumnText(int column) const {
        // The text is fetched before its length, because fetching may convert the value and change
        // the length. Zero bytes inside the text are kept, and a NULL column gives an empty
        // string.
        const unsigned char* text = sqlite3_column_text(mStmt, column);
        const int bytes = sqlite3_column_bytes(mStmt, column);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                               : std::string();
    }
    std::string Error() const { return Cause(mDb); }
    int Code() const { return mRc; }

private:
    void Check(int rc) {
        // The first error stays, since the ones after it may be mere consequences.
        if (rc != SQLITE_OK && mRc == SQLITE_OK) {
            mRc = rc;
        }
    }

    // Borrowed from Database::Impl; not closed here.
    sqlite3* mDb;
    sqlite3_stmt* mStmt = nullptr;
    // The result of preparing, or else of the first bind that failed. Results of Step are not
    // stored.
    int mRc;
};

// Runs one or more statements separated by semicolons and stops at the first that fails. It does
// not roll back, so a caller that began a transaction has to end it.
Status Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        return Status::Success();
    }
    return Status::Failure(Cause(db));
}

// "<what> in <file>: <cause>": every failure of a statement names the database file.
Status Failed(sqlite3* db, std::string_view what) {
    const char* file = sqlite3_db_filename(db, "main");
    return Status::Failure(std::string(what) + " in " + (file != nullptr ? file : "?") + ": " + Cause(db));
}

// ---- opening and checking a file -----------------------------------------------------------------------

constexpr const char* kCreateSchema =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL"
    " CHECK (kind IN ('float', 'int', 'string')), value NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE entries (grp TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY (grp, key)) WITHOUT ROWID;";

// Why a file cannot be used. `moveAside` says whether the file itself is at fault (so it is kept
// aside and replaced) rather than the machine (locked, full, unwritable: then nothing is touched).
struct OpenFailure {
    std::string reason;
    // False until a fault of the file is established, so an unclear failure leaves the file where
    // it is.
    bool moveAside = false;
};

// A file that cannot be opened (SQLITE_CANTOPEN) is not at fault itself: the folder or the file cannot
// be written or read by this user, or the disk refuses it; moving it aside would hide a good save.
bool IsFileFault(int rc) {
    // SQLITE_CORRUPT_INDEX, 779, becomes 11, SQLITE_CORRUPT, and so counts as a fault of the file.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::optional<int64_t> ReadPragma(sqlite3* db, const char* sql, OpenFailure& failure) {
    Statement s(db, sql);
    const int rc = s.Step();
    if (rc != SQLITE_ROW) {
        failure = {s.Error(), IsFileFault(sqlite3_extended_errcode(db))};
        (void)rc;
        return std::nullopt;
    }
    return s.ColumnInt(0);
}

// Opens and checks the file, creating the schema in a new one. Null with `failure` set when unusable.
std::unique_ptr<Database::Impl> TryOpen(const fs::path& file, OpenFailure& failure) {
    // Owns the connection from here on: each early return closes it, which has to happen before
    // Open renames the file.
    auto impl = std::make_unique<Database::Impl>();
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    // Something other than a file at this path, such as a folder, is caught before SQLite sees it
    // and goes aside like a bad file.
    if (existed && !fs::is_regular_file(file, ec)) {
        failure = {"it is not a regular file", true};
        return nullptr;
    }
    const int rc = sqlite3_open_v2(file.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   impl->disk.Name());
    if (rc != SQLITE_OK) {
        // Without a connection there is no message to ask for, so the general text of the code
        // serves. A file that was not there before is not reported as one to move.
        failure = {impl->db != nullptr ? Cause(impl->db) : sqlite3_errstr(rc), existed && IsFileFault(rc)};
        return nullptr;
    }
    sqlite3_extended_result_codes(impl->db, 1);
    // Waits up to 2000 milliseconds for a lock held elsewhere before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(impl->db, 2000);
    // Until the file has passed its checks, closing must not fold its write-ahead log into it (and
    // then delete the log): a bad file goes aside as it is, its log with it.
    sqlite3_db_config(impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    const auto appId = ReadPragma(impl->db, "PRAGMA application_id", failure);
    if (!appId) {
        return nullptr;
    }
    const auto version = ReadPragma(impl->db, "PRAGMA user_version", failure);
    if (!version) {
        return nullptr;
    }
    {
        // quick_check leaves out the slow comparison of indexes with their tables, which
        // CheckIntegrity does make.
        Statement check(impl->db, "PRAGMA quick_check");
        const int step = check.Step();
        if (step != SQLITE_ROW) {
            failure = {check.Error(), IsFileFault(sqlite3_extended_errcode(impl->db))};
            return nullptr;
        }
        // A damaged file can still yield rows, each with a finding, so getting a row proves
        // nothing until its text is compared.
        if (const std::string verdict = check.ColumnText(0); verdict != "ok") {
            failure = {"integrity check: " + verdict, true};
            return nullptr;
        }
    }
    const auto tables = ReadPragma(impl->db, "SELECT count(*) FROM sqlite_schema", failure);
    if (!tables) {
        return nullptr;
    }
    // Both numbers are 0 in a database that was never marked, so a new or empty file is blank and
    // gets the tables. A file with both at 0 but one table in it is not blank: its id fails the
    // next test and it goes aside.
    const bool blank = *appId == 0 && *version == 0 && *tables == 0;
    if (!blank) {
        if (*appId != Database::kApplicationId) {
            failure = {"it is not a Sorvi database", true};
            return nullptr;
        }
        // Older versions are refused as well as newer ones, since nothing here converts a file.
        // With kSchemaVersion at 1, version 2 goes aside, and so does version 0 under our own id.
        if (*version != Database::kSchemaVersion) {
            failure = {"its schema version is " + std::to_string(*version) + ", this program reads version " +
                           std::to_string(Database::kSchemaVersion),
                       true};
            return nullptr;
        }
    }

    // WAL with FULL syncs the log at every commit: a commit that returned is on the disk.
    {
        Statement mode(impl->db, "PRAGMA journal_mode=WAL");
        if (mode.Step() != SQLITE_ROW || mode.ColumnText(0) != "wal") {
            failure = {"the write-ahead journal could not be turned on: " + mode.Error(), false};
            return nullptr;
        }
    }
    // Needed at each opening: the file remembers its WAL mode but not this setting.
    if (Status s = Exec(impl->db, "PRAGMA synchronous=FULL"); !s.Ok()) {
        failure = {s.error, false};
        return nullptr;
    }
    if (blank) {
        // The tables and both marks go in as one transaction. A file left with tables but without
        // its id would be refused as foreign at the next start.
        const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                                   "PRAGMA application_id=" + std::to_string(Database::kApplicationId) +
                                   ";PRAGMA user_version=" + std::to_string(Database::kSchemaVersion) +
                                   ";COMMIT;";
        if (Status s = Exec(impl->db, create.c_str()); !s.Ok()) {
            // Exec stopped at the failing statement, so the transaction may still be open. The
            // cause is already saved in s.
            Exec(impl->db, "ROLLBACK");
            failure = {"the tables could not be created: " + s.error, false};
            return nullptr;
        }
    }
    // The file has passed, so closing may again fold the log into it and delete the log.
    sqlite3_db_config(impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return impl;
}

// ---- moving a bad file aside ---------------------------------------------------------------------------

const char* const kSidecars[] = {"-wal", "-shm", "-journal"};

// Appends to the whole name and leaves the extension in place: sorvi.db with -wal gives
// sorvi.db-wal, the name SQLite itself uses.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

// SQLite plays back or deletes a hot rollback journal as soon as it reads the file, before any check
// can tell that the file is bad; a bad file's journal must go aside as it was, so a copy of it is
// held until the checks are over.
class HeldJournal {
public:
    explicit HeldJournal(const fs::path& file)
        : mJournal(WithSuffix(file, "-journal")), mHeld(WithSuffix(file, "-journal.held")) {
        std::error_code ec;
        // Only a completed copy counts as held. A copy left over from an earlier run is
        // overwritten.
        mHolding = fs::is_regular_file(mJournal, ec) &&
                   fs::copy_file(mJournal, mHeld, fs::copy_options::overwrite_existing, ec);
    }
    ~HeldJournal() {
        // When the file opened well, the copy was never moved and is thrown away here.
        if (mHolding) {
            std::error_code ec;
            fs::remove(mHeld, ec);
        }
    }
    HeldJournal(const HeldJournal&) = delete;
    HeldJournal& operator=(const HeldJournal&) = delete;

    // Puts the journal as it was beside `aside`, whatever SQLite did with the original.
    void MoveTo(const fs::path& aside) {
        if (!mHolding) {
            return;
        }
        std::error_code ec;
        // Replaces the journal that MoveAside may have brought along, which SQLite may have
        // changed by then. It must run after MoveAside, which picks the name and requires it to be
        // free.
        fs::rename(mHeld, WithSuffix(aside, "-journal"), ec);
        // Once the copy has its new name the flag drops, and the destructor has nothing to remove.
        mHolding = static_cast<bool>(ec);
    }

private:
    fs::path mJournal;
    fs::path mHeld;
    bool mHolding = false;
};

// Renames the file (and its journals, which belong to it) to the first free "<file>.broken-N".
// Returns the new path, or empty with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const fs::path aside = WithSuffix(file, ".broken-" + std::to_string(n));
        // A number is free only when neither the file nor one of its three companions exists under
        // it, so journals of an earlier broken file are not mixed with these. If sorvi.db.broken-1
        // is gone but sorvi.db.broken-1-wal remains, number 2 is tried.
        bool taken = fs::exists(aside, ec);
        for (const char* sidecar : kSidecars) {
            taken = taken || fs::exists(WithSuffix(aside, sidecar), ec);
        }
        if (taken) {
            continue;
        }
        // The database goes first: if it cannot be renamed, nothing has moved yet and Open can
        // truly say that it was left as it is.
        fs::rename(file, aside, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
        // The matching names let SQLite find the journals beside the moved file, should someone
        // open it to rescue data.
        for (const char* sidecar : kSidecars) {
            if (fs::exists(WithSuffix(file, sidecar), ec)) {
                fs::rename(WithSuffix(file, sidecar), WithSuffix(aside, sidecar), ec);
            }
        }
        return aside;
    }
    error = "every name from .broken-1 to .broken-9999 is taken";
    return {};
}

}  // namespace

// ---- Database ------------------------------------------------------------------------------------------

Database::Database(fs::path path, std::unique_ptr<Impl> impl)
    : mPath(std::move(path)), mImpl(std::move(impl)) {
}

// Defined here because destroying mImpl needs the complete Impl, which the header only declares.
Database::~Database() = default;

std::shared_ptr<Database> Database::OpenInDirectory(const fs::path& directory, runtime::Log& log) {
    return Open(directory / kFileName, log);
}

std::shared_ptr<Database> Database::Open(const fs::path& file, runtime::Log& log) {
    std::error_code ec;
    // A bare name such as sorvi.db has no parent path and needs no folder.
    if (file.has_parent_path()) {
        if (fs::exists(file.parent_path(), ec) && !fs::is_directory(file.parent_path(), ec)) {
            log.Error("Storage: the save folder " + file.parent_path().string() +
                      " is a file, not a folder; it was left as it is and nothing will be stored");
            return nullptr;
        }
        // Creates each missing level, and reports no error when the folder is already there.
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            log.Error("Storage: the save folder " + file.parent_path().string() + " could not be created (" +
                      ec.message() + "); nothing will be stored");
            return nullptr;
        }
    }
    OpenFailure failure;
    // Must come before TryOpen, whose first read may already change the journal.
    HeldJournal journal(file);
    auto impl = TryOpen(file, failure);
    // TryOpen has closed its connection by now, so the file can be renamed. A failure of the
    // machine skips this block and ends at the error below.
    if (!impl && failure.moveAside) {
        std::string moveError;
        const fs::path aside = MoveAside(file, moveError);
        if (!aside.empty()) {
            journal.MoveTo(aside);
        }
        if (aside.empty()) {
            log.Error("Storage: the database " + file.string() + " could not be used (" + failure.reason +
                      ") nor moved aside (" + moveError +
                      "); it was left as it is and nothing will be stored");
            return nullptr;
        }
        log.Warning("Storage: the database " + file.string() + " could not be used (" + failure.reason +
                    "); it was moved to " + aside.string() + " and a fresh database was started");
        failure = {};
        // One retry, at a path that is now free. If it fails too, the error below ends the
        // attempt; nothing is moved a second time.
        impl = TryOpen(file, failure);
    }
    if (!impl) {
        log.Error("Storage: the database " + file.string() + " could not be opened (" + failure.reason +
                  "); it was left as it is and nothing will be stored");
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<Database>(new Database(file, std::move(impl)));
}

uint64_t Database::FileBytes() const {
    std::error_code ec;
    uint64_t total = 0;
    for (const fs::path& p : {mPath, WithSuffix(mPath, "-wal")}) {
        // A missing file sets ec and counts as nothing: a database of 4096 bytes without a log
        // gives 4096.
        const auto size = fs::file_size(p, ec);
        if (!ec) {
            total += size;
        }
    }
    return total;
}

void Database::SetDiskFault(DiskFault fault) {
    // Files that are already open meet the fault at their next call, so the database need not be
    // reopened.
    mImpl->disk.Set(fault);
}

DiskFault Database::GetDiskFault() const {
    return mImpl->disk.Fault();
}

Status Database::CheckIntegrity() {
    Statement s(mImpl->db, "PRAGMA integrity_check");
    std::string findings;
    int rc;
    // A sound file gives the single row "ok", a damaged one a row for each finding. Two findings A
    // and B become "A; B".
    while ((rc = s.Step()) == SQLITE_ROW) {
        const std::string line = s.ColumnText(0);
        if (line != "ok") {
            findings += (findings.empty() ? "" : "; ") + line;
        }
    }
    // An error that ended the rows early means the check itself did not finish, and it is reported
    // ahead of findings gathered so far.
    if (rc != SQLITE_DONE) {
        return Failed(mImpl->db, "checking the integrity of " + mPath.string());
    }
    if (!findings.empty()) {
        return Status::Failure("integrity check of " + mPath.string() + ": " + findings);
    }
    return Status::Success();
}

// ---- settings ------------------------------------------------------------------------------------------

Status Database::ReadSetting(std::string_view key, std::optional<StoredValue>& out) {
    // Emptied first, so that a value the caller had in it does not survive a missing key or a
    // failure.
    out.reset();
    Statement s(mImpl->db, "SELECT kind, value FROM settings WHERE key = ?1");
    s.Bind(1, key);
    const int rc = s.Step();
    if (rc == SQLITE_DONE) {
        return Status::Success();
    }
    if (rc != SQLITE_ROW) {
        return Failed(mImpl->db, "reading the setting '" + std::string(key) + "'");
    }
    const std::string kind = s.ColumnText(0);
    const int type = s.ColumnType(1);
    // The recorded kind and the type SQLite really stored must agree. A float also accepts a whole
    // number, so a stored 3 reads as 3.0, but an int does not accept 3.5.
    if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        out = static_cast<float>(s.ColumnDouble(1));
    } else if (kind == "int" && type == SQLITE_INTEGER) {
        out = static_cast<int32_t>(s.ColumnInt(1));
    } else if (kind == "string" && type == SQLITE_TEXT) {
        out = s.ColumnText(1);
    } else {
        return Status::Failure("the setting '" + std::string(key) + "' holds a value that is not a " + kind);
    }
    return Status::Success();
}

Status Database::WriteSetting(std::string_view key, const StoredValue& value) {
    // Replacing drops the old row, so kind and value change together. As a single statement it is
    // a transaction by itself.
    Statement s(mImpl->db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
    s.Bind(1, key);
    if (const float* f = std::get_if<float>(&value)) {
        s.Bind(2, std::string_view("float"));
        // Going from float to double is exact, so the cast back in ReadSetting gives the same
        // number. SQLite turns a NaN into NULL, which the NOT NULL column refuses, so writing one
        // fails.
        s.Bind(3, static_cast<double>(*f));
    } else if (const int32_t* i = std::get_if<int32_t>(&value)) {
        s.Bind(2, std::string_view("int"));
        s.Bind(3, static_cast<int64_t>(*i));
    } else {
        s.Bind(2, std::string_view("string"));
        s.Bind(3, std::string_view(std::get<std::string>(value)));
    }
    if (s.Step() != SQLITE_DONE) {
        return Failed(mImpl->db, "writing the setting '" + std::string(key) + "'");
    }
    return Status::Success();
}

Status Database::DeleteSetting(std::string_view key) {
    Statement s(mImpl->db, "DELETE FROM settings WHERE key = ?1");
    s.Bind(1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE and is a success.
    if (s.Step() != SQLITE_DONE) {
        return Failed(mImpl->db, "deleting the setting '" + std::string(key) + "'");
    }
    return Status::Success();
}

// ---- entry groups --------------------------------------------------------------------------------------

Status Database::ReadGroup(std::string_view group, std::map<std::string, std::string>& out) {
    out.clear();
    Statement s(mImpl->db, "SELECT key, value FROM entries WHERE grp = ?1");
    s.Bind(1, group);
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
        out.emplace(s.ColumnText(0), s.ColumnText(1));
    }
    // A read that breaks off hands out no partial group.
    if (rc != SQLITE_DONE) {
        out.clear();
        return Failed(mImpl->db, "reading '" + std::string(group) + "'");
    }
    return Status::Success();
}

Status Database::ReplaceGroup(std::string_view group, const std::map<std::string, std::string>& entries) {
    sqlite3* db = mImpl->db;
    // Names the file itself, because the failures below are built with Cause and not with Failed.
    const std::string what = "writing '" + std::string(group) + "' in " + mPath.string();
    // Autocommit is off while a transaction is open. A second BEGIN would fail, and a ROLLBACK
    // from here would throw away the outer transaction's work.
    if (sqlite3_get_autocommit(db) == 0) {
        return Status::Failure(what + ": another transaction is still open");
    }
    // IMMEDIATE takes the write lock now, so waiting for another writer happens before any row is
    // touched.
    if (Status s = Exec(db, "BEGIN IMMEDIATE"); !s.Ok()) {
        return Status::Failure(what + ": " + s.error);
    }
    auto fail = [&](Statement&) {
        // Built before the ROLLBACK, which would replace the connection's last error.
        Status status = Status::Failure(what + ": " + Cause(db));
        Exec(db, "ROLLBACK");
        return status;
    };
    {
        // Clearing first is what removes keys absent from `entries`: a group with a and b,
        // replaced by b and c, ends with b and c. An empty map leaves the group empty.
        Statement clear(db, "DELETE FROM entries WHERE grp = ?1");
        clear.Bind(1, group);
        if (clear.Step() != SQLITE_DONE) {
            return fail(clear);
        }
        // Prepared once and run again for each entry. A plain INSERT is enough, since the group
        // was just cleared and a map holds each key once.
        Statement insert(db, "INSERT INTO entries (grp, key, value) VALUES (?1, ?2, ?3)");
        for (const auto& [key, value] : entries) {
            insert.Reset();
            insert.Bind(1, group);
            insert.Bind(2, std::string_view(key));
            insert.Bind(3, std::string_view(value));
            if (insert.Step() != SQLITE_DONE) {
                return fail(insert);
            }
        }
    }
    if (Status s = Exec(db, "COMMIT"); !s.Ok()) {
        // A COMMIT that failed, for instance with SQLITE_BUSY, can leave the transaction open, and
        // the next ReplaceGroup would then refuse to start.
        Exec(db, "ROLLBACK");
        return Status::Failure(what + ": " + s.error);
    }
    return Status::Success();
}

Status Database::ReadEntry(std::string_view group, std::string_view key, std::optional<std::string>& out) {
    out.reset();
    Statement s(mImpl->db, "SELECT value FROM entries WHERE grp = ?1 AND key = ?2");
    s.Bind(1, group);
    s.Bind(2, key);
    const int rc = s.Step();
    if (rc == SQLITE_ROW) {
        out = s.ColumnText(0);
    } else if (rc != SQLITE_DONE) {
        return Failed(mImpl->db, "reading '" + std::string(group) + "/" + std::string(key) + "'");
    }
    return Status::Success();
}

Status Database::WriteEntry(std::string_view group, std::string_view key, std::string_view value) {
    // Group and key together form the primary key, so the same key in another group is a separate
    // row and stays as it is.
    Statement s(mImpl->db, "INSERT OR REPLACE INTO entries (grp, key, value) VALUES (?1, ?2, ?3)");
    s.Bind(1, group);
    s.Bind(2, key);
    s.Bind(3, value);
    if (s.Step() != SQLITE_DONE) {
        return Failed(mImpl->db, "writing '" + std::string(group) + "/" + std::string(key) + "'");
    }
    return Status::Success();
}

}  // namespace sorvi::storage
