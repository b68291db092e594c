// The program's own icon, painted by the program itself: a white satellite
// dish with its signal on the program's navy, framed in yellow. The frame,
// the document windows and the application carry it.
#pragma once

#include <QIcon>

// The icon at 16, 24, 32, 48 and 64 pixels.
QIcon ProgramIcon();
