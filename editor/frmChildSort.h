// The document window's grid sort: the compare routine and the two exchange
// routines that the "Sort" button hands to the grid's row sort
// (editor/GridSort.h), and the exchange of two services with their
// favourite keys under them. The handlers of "Sort" and of the two order
// buttons are the window's (FlatButton1Click, FlatRadioButton1Click).
#pragma once

class QCollator;
class TStringGrid;
class TfrmChild;

// Compares the cells (Col, Row1) and (Col, Row2) by their keys in the
// collation given: negative when Row1 goes before Row2 in ascending order;
// an empty cell goes after every other in the direction of Grid.SortType;
// equal keys give Row1 - Row2. A cell of the five PID columns that is not an
// integer throws EConvertError.
int CompareServiceRows(const QCollator& Collator, const TStringGrid& Grid, int Col, int Row1, int Row2);

// The exchange routines: each exchanges two rows of Form's view in its
// document and the sort column's two cells; false stops the sort.
// SwapServiceRows serves every view but a favourite view, SwapFavoriteRows
// a favourite view (two entries of the list on view).
bool SwapServiceRows(TfrmChild& Form, int Col, int Row1, int Row2);
bool SwapFavoriteRows(TfrmChild& Form, int Col, int Row1, int Row2);

// Exchanges the two services that grid rows RowA and RowB of Form's service
// view show, with their favourite keys in the lists of the viewed kind; false
// after a conversion message (a cell that is not an integer).
bool SwapServices(TfrmChild& Form, int RowA, int RowB);
