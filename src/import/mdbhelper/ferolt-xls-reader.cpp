// ferolt-xls-reader FILE
// Writes the sheets of a workbook older than BIFF8 in the import stream (import/readers/
// MdbStreamFormat.h): per sheet a table frame (name, row count, no columns) and its rows, each row's
// first cell its number. libfreexl has faulted on crafted files, so it runs here and not in the program.
#include "import/readers/MdbStreamFormat.h"

#include <cstdio>
#include <freexl.h>
#include <string>
#include <vector>

using namespace ferolt::import;

namespace {

std::string germanDouble(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    std::string t = buffer;
    for (char &c : t)
        if (c == '.')
            c = ',';
    return t;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" as "dd.MM.yyyy" with the time when it is not midnight.
std::string germanDate(const std::string &iso)
{
    if (iso.size() < 10)
        return iso;
    std::string t = iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4);
    if (iso.size() >= 19 && iso.compare(11, 8, "00:00:00") != 0)
        t += " " + iso.substr(11, 8);
    return t;
}

int fail()
{
    mdbstream::writeError(stdout, "Die Datei ist keine gültige Arbeitsmappe im Format .xls.");
    mdbstream::writeEnd(stdout);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    mdbstream::writeHead(stdout);
    const void *handle = nullptr;
    // libfreexl answers some broken files with success but no handle.
    if (freexl_open(argv[1], &handle) != FREEXL_OK || !handle)
        return fail();
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets > 0xFFFF)
        return fail();
    for (unsigned int s = 0; s < sheets; ++s) {
        const char *name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(s), &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            return fail();
        mdbstream::writeTable(stdout, name ? name : "", rows, {});
        for (unsigned int r = 0; r < rows && r < 1048576u; ++r) {
            std::vector<std::string> cells{std::to_string(r + 1)};
            bool any = false;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                    return fail();
                std::string text;
                switch (cell.type) {
                case FREEXL_CELL_INT: text = std::to_string(cell.value.int_value); break;
                case FREEXL_CELL_DOUBLE: text = germanDouble(cell.value.double_value); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT: text = cell.value.text_value ? cell.value.text_value : ""; break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME: text = germanDate(cell.value.text_value ? cell.value.text_value : ""); break;
                case FREEXL_CELL_TIME: text = cell.value.text_value ? cell.value.text_value : ""; break;
                default: break;
                }
                any = any || !text.empty();
                cells.push_back(text);
            }
            if (any)
                mdbstream::writeRow(stdout, cells);
        }
    }
    freexl_close(handle);
    mdbstream::writeEnd(stdout);
    return 0;
}
