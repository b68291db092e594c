// The row sort of a string grid: rows 1 .. RowCount-1 (the rows below the
// one fixed row) are put in order by a compare routine and an exchange
// routine that the caller hands over. The sort reads rows only through the
// compare routine and changes them only through the exchange routine; it
// moves no cell itself.
//
// It first works out the whole order, calling the compare routine on the
// rows as they stand, and only then reaches that order with at most one
// exchange per row that is out of place (each exchange puts one row in its
// final place). Every comparison therefore comes before the first exchange:
// a compare routine that throws leaves the rows as they were. The order is
// found by a merge sort: at most about n log2 n comparisons on any input,
// and a valid permutation even from a compare routine that is not
// consistent. Rows that compare equal may end in any order.
#pragma once

#include <functional>

class TStringGrid;

// compare(row1, row2): negative when row1 goes before row2 in ascending
// order, positive when after.
using TRowCompare = std::function<int(int row1, int row2)>;
// exchange(row1, row2), row1 < row2: exchanges the two rows; false stops the
// sort there (the exchanges made until then stay).
using TRowExchange = std::function<bool(int row1, int row2)>;

// Sorts rows 1 .. rowCount-1. With ascending true a row for which compare is
// negative against another goes before it; with ascending false a row for
// which compare is positive goes before it. Returns false when the exchange
// routine stopped the sort.
bool SortRows(int rowCount, bool ascending, const TRowCompare& compare, const TRowExchange& exchange);

// The grid's form: rows 1 .. grid.RowCount()-1 by column col, in the
// direction of grid.SortType.
using TGridCompare = std::function<int(const TStringGrid& grid, int col, int row1, int row2)>;
using TGridExchange = std::function<bool(TStringGrid& grid, int col, int row1, int row2)>;
bool SortGrid(TStringGrid& grid, int col, const TGridCompare& compare, const TGridExchange& exchange);
