// ferolt-mdb-reader FILE tables
// ferolt-mdb-reader FILE read TABLE LIMIT      (LIMIT 0: every row)
// Writes the import stream (import/readers/MdbStreamFormat.h) of an Access database to stdout.
// Numbers in German form, dates "dd.MM.yyyy HH:mm:ss" without a midnight time, booleans "-1"/"0",
// OLE, binary and attachment columns empty. A database password comes as one line on standard
// input, never on the command line; the Jet files mdbtools reads open without it, so it is only
// taken off the pipe and wiped.
#include "import/readers/MdbStreamFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mdbtools.h>
#include <string>
#include <vector>

using namespace ferolt::import;

namespace {

// Memo texts of 65,535 characters fit as UTF-8.
constexpr size_t bindSize = 200000;

// Types whose text can carry a decimal point. Integer types are left out because cellText has
// nothing to convert in them.
bool isNumber(int type) { return type == MDB_FLOAT || type == MDB_DOUBLE || type == MDB_MONEY || type == MDB_NUMERIC; }

// Turns one bound column text into the form the stream carries. The result depends on the column
// type first, so OLE and binary columns come back empty whatever the buffer holds.
std::string cellText(const MdbColumn *col, const char *bound)
{
    std::string t = bound ? bound : "";
    switch (col->col_type) {
    case MDB_OLE:
    case MDB_BINARY:
    case MDB_COMPLEX:
        return std::string();
    case MDB_BOOL:
        // Yes becomes "-1" and other text "0", but an empty text stays empty, so a missing value
        // is not reported as No.
        return t == "1" || t == "-1" || t == "true" ? "-1" : (t.empty() ? t : "0");
    case MDB_DATETIME:
        // "01.02.2024 00:00:00" is cut to "01.02.2024". The comparison relies on the time layout
        // that main sets with mdb_set_date_fmt.
        if (t.size() > 9 && t.compare(t.size() - 9, 9, " 00:00:00") == 0)
            t.resize(t.size() - 9);
        return t;
    default:
        break;
    }
    if (isNumber(col->col_type)) {
        for (char &c : t)
            if (c == '.')
                c = ',';
        // Zeros are dropped only behind a comma: "12,5000" becomes "12,5" and "3,0000" becomes
        // "3", while "100" keeps its zeros.
        if (t.find(',') != std::string::npos) {
            while (!t.empty() && t.back() == '0')
                t.pop_back();
            if (!t.empty() && t.back() == ',')
                t.pop_back();
        }
    }
    return t;
}

int fail(const std::string &text)
{
    mdbstream::writeError(stdout, text);
    mdbstream::writeEnd(stdout);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    {
        std::string kennwort;
        // Stops at the line break or at the end of input, so a caller without a password can hand
        // over an empty input.
        for (int c; (c = std::fgetc(stdin)) != EOF && c != '\n';)
            kennwort.push_back(char(c));
        std::fill(kennwort.begin(), kennwort.end(), '\0');
    }
    // The head goes out before the database is opened, so that an error from fail also arrives
    // inside a valid stream.
    mdbstream::writeHead(stdout);
    const std::string command = argv[2];
    MdbHandle *mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb)
        return fail("Die Datei ist keine Access-Datenbank.");
    mdb_set_date_fmt(mdb, "%d.%m.%Y %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);
    // The library has to know the size of the bound buffers; it must match the allocation further
    // down, which adds one byte for a terminator.
    mdb_set_bind_size(mdb, bindSize);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        return fail("Der Katalog der Datenbank ist beschädigt.");
    }
    const std::string wanted = argc > 3 ? argv[3] : "";
    // strtol yields 0 for text that is no number, and the loop below treats 0 and negative values
    // as no limit.
    const long limit = argc > 4 ? std::strtol(argv[4], nullptr, 10) : 0;
    bool found = false;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        if (command == "read" && wanted != entry->object_name)
            continue;
        MdbTableDef *table = mdb_read_table(entry);
        if (!table)
            continue;
        mdb_read_columns(table);
        std::vector<std::string> names;
        for (unsigned int c = 0; c < table->num_cols; ++c)
            names.emplace_back(static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c))->name);
        if (command == "tables") {
            mdbstream::writeTable(stdout, entry->object_name, table->num_rows, names);
        } else {
            found = true;
            std::vector<std::vector<char>> buffers(table->num_cols, std::vector<char>(bindSize + 1, '\0'));
            std::vector<int> lengths(table->num_cols, 0);
            // Columns are bound counting from 1. The library keeps these pointers while fetching,
            // so neither vector may be resized before the last row is read.
            for (unsigned int c = 0; c < table->num_cols; ++c)
                mdb_bind_column(table, int(c + 1), buffers[c].data(), &lengths[c]);
            mdb_rewind_table(table);
            long n = 0;
            while ((limit <= 0 || n < limit) && mdb_fetch_row(table)) {
                std::vector<std::string> cells;
                for (unsigned int c = 0; c < table->num_cols; ++c) {
                    const auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
                    buffers[c][bindSize] = '\0';
                    // The length decides whether there is a value; at 0 the buffer is not looked
                    // at.
                    cells.push_back(lengths[c] > 0 ? cellText(col, buffers[c].data()) : std::string());
                }
                mdbstream::writeRow(stdout, cells);
                ++n;
            }
        }
        mdb_free_tabledef(table);
    }
    mdb_close(mdb);
    // A table without rows still counts as found and yields just the end of the stream.
    if (command == "read" && !found)
        return fail("Die Tabelle \"" + wanted + "\" gibt es in der Datenbank nicht.");
    mdbstream::writeEnd(stdout);
    return 0;
}
