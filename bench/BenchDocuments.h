// Large documents and tree look-ups shared by the document window's
// benchmarks.
#pragma once

#include "document/Records.h"

class QTreeWidgetItem;
class TfrmChild;

// 1000 transport streams spread over the 16 antennas and the 500 networks,
// and 500 networks and 500 providers named by their number. The services
// and favourites are left to the caller.
void FillTransportStreamsAndNetworks(TChannelDocument& doc);

// The top-level node of the window's tree with this caption, or nullptr.
QTreeWidgetItem* Root(TfrmChild& w, const char* text);
