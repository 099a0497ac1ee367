/*
 * Runs SQL against one SQLite connection. Each statement but those of ExecuteScript goes through
 * the same cycle: Prepare compiles it and binds its values, StepRow walks its rows and Finish
 * frees it. The Query template in the header drives that cycle and frees the statement even when a
 * step or the row callback throws; Execute, QueryInt and QueryText are thin layers over it. A Row
 * is a view of the statement's current row, good only until the next step. The connection is
 * opened without SQLite's own mutex, so its callers must take turns.
 */
#include "backend/store/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace backend {
namespace {

constexpr int kBusyMillis = 5000;

}  // namespace

int64_t Row::Int(int column) const {
    return sqlite3_column_int64(mStatement_, column);
}

std::string Row::Text(int column) const {
    // The length comes from SQLite and not from a terminator, so bytes with zeros inside come out
    // whole. NULL and an empty blob both give a null pointer, and so an empty string.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(mStatement_, column));
    const int size = sqlite3_column_bytes(mStatement_, column);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

bool Row::IsNull(int column) const {
    return sqlite3_column_type(mStatement_, column) == SQLITE_NULL;
}

Database::Database(const std::filesystem::path& file) {
    const std::string name = file.empty() ? ":memory:" : file.string();
    if (sqlite3_open_v2(name.c_str(), &mDb_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the error text. The text is copied
        // before the handle is closed here, as the destructor does not run when a constructor
        // throws.
        const std::string reason = mDb_ ? sqlite3_errmsg(mDb_) : "out of memory";
        sqlite3_close(mDb_);
        throw std::runtime_error("cannot open the back end's store: " + reason);
    }
    sqlite3_busy_timeout(mDb_, kBusyMillis);
    Execute("PRAGMA journal_mode=WAL");
    // SQLite keeps this setting per connection, not in the file, so it is made at each open; the
    // REFERENCES of the schema are not enforced without it.
    Execute("PRAGMA foreign_keys=ON");
}

Database::~Database() {
    sqlite3_close_v2(mDb_);
}

// Value 0 goes to parameter 1, as SQLite counts parameters from 1. The caller owns the statement
// that comes back.
sqlite3_stmt* Database::Prepare(std::string_view sql, const std::vector<SqlValue>& values) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(mDb_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("bad SQL: ") + sqlite3_errmsg(mDb_));
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        int result = SQLITE_OK;
        if (const auto* number = std::get_if<int64_t>(&values[i]))
            result = sqlite3_bind_int64(statement, index, *number);
        if (const auto* text = std::get_if<std::string>(&values[i])) {
            result =
                sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        }
        if (const auto* blob = std::get_if<Blob>(&values[i])) {
            result = sqlite3_bind_blob(statement, index, blob->bytes.data(), static_cast<int>(blob->bytes.size()),
                                       SQLITE_TRANSIENT);
        }
        if (std::holds_alternative<std::nullptr_t>(values[i])) result = sqlite3_bind_null(statement, index);
        if (result != SQLITE_OK) {
            // Query does not hold the statement yet, so its own clean-up could not free it.
            sqlite3_finalize(statement);
            throw std::runtime_error(std::string("cannot bind a value: ") + sqlite3_errmsg(mDb_));
        }
    }
    return statement;
}

bool Database::StepRow(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("the store failed: ") + sqlite3_errmsg(mDb_));
}

void Database::Finish(sqlite3_stmt* statement) {
    sqlite3_finalize(statement);
}

// SQLite leaves autocommit at BEGIN and returns to it at the end, also when it rolls back by
// itself. A ROLLBACK would then fail and hide the first error.
bool Database::InsideTransaction() const {
    return sqlite3_get_autocommit(mDb_) == 0;
}

void Database::Execute(std::string_view sql, const std::vector<SqlValue>& values) {
    Query(sql, values, [](const Row&) {});
}

void Database::ExecuteScript(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(mDb_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("the store failed: " + reason);
    }
}

// Walks all rows and keeps the first value that is not NULL: rows of NULL, 7 and 9 give 7. No
// rows, or nothing but NULL, give nothing.
std::optional<int64_t> Database::QueryInt(std::string_view sql, const std::vector<SqlValue>& values) {
    std::optional<int64_t> found;
    Query(sql, values, [&](const Row& row) {
        if (!found && !row.IsNull(0)) found = row.Int(0);
    });
    return found;
}

std::optional<std::string> Database::QueryText(std::string_view sql, const std::vector<SqlValue>& values) {
    std::optional<std::string> found;
    Query(sql, values, [&](const Row& row) {
        if (!found && !row.IsNull(0)) found = row.Text(0);
    });
    return found;
}

}  // namespace backend
