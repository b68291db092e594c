#include "dialogs/ExchangeAreas.h"

// Static storage: zero at start, and too large for a stack.
TTSInfo TSBuf;
TBufNetworkInfo NetworkBuf;
TAntennaSetting AntennaBuf;
TServiceSelectInfo ServiceSelectResult;
TMenuData MenuDataBuf;
