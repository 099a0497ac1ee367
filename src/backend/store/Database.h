#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

/// A value bound to a statement's next "?". Text and bytes are both strings: bytes go in as blobs.
struct Blob {
    std::string bytes;
};
using SqlValue = std::variant<std::nullptr_t, int64_t, std::string, Blob>;

/// One row of a result: read its columns by position.
class Row {
public:
    explicit Row(sqlite3_stmt* statement) : mStatement_(statement) {}
    int64_t Int(int column) const;
    /// Text or bytes alike.
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* mStatement_;
};

/// The store of one back end: a SQLite file, or memory for an empty path. Every statement takes its values as bound
/// parameters, never as text spliced into the SQL. Failures throw std::runtime_error. One thread at a time.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Execute(std::string_view sql, const std::vector<SqlValue>& values = {});
    /// Several statements of fixed text, such as the schema. Takes no values.
    void ExecuteScript(const char* sql);
    /// Calls `each` for every row.
    template <class Each>
    void Query(std::string_view sql, const std::vector<SqlValue>& values, Each&& each) {
        sqlite3_stmt* statement = Prepare(sql, values);
        try {
            while (StepRow(statement)) each(Row(statement));
        } catch (...) {
            Finish(statement);
            throw;
        }
        Finish(statement);
    }
    /// The first column of the first row, if there is one.
    std::optional<int64_t> QueryInt(std::string_view sql, const std::vector<SqlValue>& values = {});
    std::optional<std::string> QueryText(std::string_view sql, const std::vector<SqlValue>& values = {});

    /// All or nothing: what runs in between is committed if `work` returns, and undone if it throws.
    template <class Work>
    auto InTransaction(Work&& work) {
        Execute("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                Execute("COMMIT");
            } else {
                auto result = work();
                Execute("COMMIT");
                return result;
            }
        } catch (...) {
            // A full disk or a lost lock undoes the transaction by itself: the first error is the one to tell.
            if (InsideTransaction()) Execute("ROLLBACK");
            throw;
        }
    }

    /// Between a BEGIN and its end, which the store may have undone by itself.
    bool InsideTransaction() const;

private:
    sqlite3_stmt* Prepare(std::string_view sql, const std::vector<SqlValue>& values);
    bool StepRow(sqlite3_stmt* statement);
    void Finish(sqlite3_stmt* statement);

    sqlite3* mDb_ = nullptr;
};

}  // namespace backend
