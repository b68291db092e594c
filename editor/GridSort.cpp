#include "editor/GridSort.h"

#include <cstddef>
#include <vector>

#include "editor/StringGrid.h"

namespace {

// Sorts rows[first, last) with buffer as scratch space (same size as rows).
template <class Before>
void MergeSort(std::vector<int>& rows, std::vector<int>& buffer, size_t first, size_t last, const Before& before)
{
    const size_t n = last - first;
    if (n < 2) return;
    if (n <= 8) {
        // Short runs by insertion, each step guarded by the run's start.
        for (size_t i = first + 1; i < last; ++i) {
            const int row = rows[i];
            size_t j = i;
            while (j > first && before(row, rows[j - 1])) {
                rows[j] = rows[j - 1];
                --j;
            }
            rows[j] = row;
        }
        return;
    }
    const size_t middle = first + n / 2;
    MergeSort(rows, buffer, first, middle, before);
    MergeSort(rows, buffer, middle, last, before);
    // Two runs already in order need no merge (sorted columns cost n compares).
    if (!before(rows[middle], rows[middle - 1])) return;
    size_t a = first;
    size_t b = middle;
    size_t out = first;
    while (a < middle && b < last) buffer[out++] = before(rows[b], rows[a]) ? rows[b++] : rows[a++];
    while (a < middle) buffer[out++] = rows[a++];
    while (b < last) buffer[out++] = rows[b++];
    for (size_t i = first; i < last; ++i) rows[i] = buffer[i];
}

}  // namespace

bool SortRows(int rowCount, bool ascending, const TRowCompare& compare, const TRowExchange& exchange)
{
    if (rowCount <= 2) return true;
    const size_t n = size_t(rowCount - 1);

    // The order: order[k] is the row whose content goes to row k + 1.
    std::vector<int> order(n);
    for (size_t k = 0; k < n; ++k) order[k] = int(k) + 1;
    std::vector<int> buffer(n);
    if (ascending)
        MergeSort(order, buffer, 0, n, [&](int x, int y) { return compare(x, y) < 0; });
    else
        MergeSort(order, buffer, 0, n, [&](int x, int y) { return compare(x, y) > 0; });

    // The exchanges: at[r] is the row whose original content now stands at
    // row r, where[o] the row where the original content of row o now stands.
    std::vector<int> at(n + 1);
    std::vector<int> where(n + 1);
    for (size_t r = 1; r <= n; ++r) at[r] = where[r] = int(r);
    for (size_t k = 0; k < n; ++k) {
        const int row = int(k) + 1;
        const int wanted = order[k];
        if (at[size_t(row)] == wanted) continue;
        const int from = where[size_t(wanted)];  // always below row: the rows above are final
        if (!exchange(row, from)) return false;
        const int displaced = at[size_t(row)];
        at[size_t(row)] = wanted;
        where[size_t(wanted)] = row;
        at[size_t(from)] = displaced;
        where[size_t(displaced)] = from;
    }
    return true;
}

bool SortGrid(TStringGrid& grid, int col, const TGridCompare& compare, const TGridExchange& exchange)
{
    return SortRows(
        grid.RowCount(), grid.SortType, [&](int row1, int row2) { return compare(grid, col, row1, row2); },
        [&](int row1, int row2) { return exchange(grid, col, row1, row2); });
}
