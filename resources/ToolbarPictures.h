// The frame's twelve 16 x 16 pictures for its menu and tool bar, painted
// by the program itself:
//  0 new file, 1 open, 2 save, 3 print, 4 exit, 5 data upload,
//  6 data download, 7 help, 8 about, 9 cascade, 10 tile vertical,
//  11 tile horizontal.
#pragma once

#include <QIcon>

inline constexpr int ToolbarPictureCount = 12;

// The picture numbered index; an index outside 0..11 gives an empty icon.
QIcon ToolbarPicture(int index);
