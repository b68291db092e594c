/*
 * Builds the bulk records of a benchmark document by index arithmetic, so every run gets the same
 * data, and finds top-level tree nodes by caption.
 */
#include "bench/BenchDocuments.h"

#include <QTreeWidgetItem>

#include <string>

#include "editor/ViewTree.h"
#include "editor/frmChild.h"

void FillTransportStreamsAndNetworks(TChannelDocument& doc)
{
    doc.TSList.Count = MaxTransportStreams;
    for (int i = 0; i < MaxTransportStreams; ++i) {
        TTSItem& t = doc.TSList.Items[size_t(i)];
        // Stream 730, for example, gets antenna 10, network 230, frequency 11430, polarization 0
        // and FEC 4.
        t.Antenna = uint16_t(i % 16);
        t.NetworkIndex = uint32_t(i % MaxNetworks);
        t.Frequency = uint32_t(10700 + i);
        t.SymbolRate = 27500;
        t.Polarization = uint8_t(i % 2);
        t.FEC = uint8_t(i % 6);
    }
    doc.Networks.Count = MaxNetworks;
    doc.Providers.Count = MaxProviders;
    for (int i = 0; i < MaxNetworks; ++i) {
        doc.Networks.Items[size_t(i)].Name = "Network " + std::to_string(i);
        doc.Providers.Items[size_t(i)].Name = "Provider " + std::to_string(i);
    }
}

QTreeWidgetItem* Root(TfrmChild& w, const char* text)
{
    // Captions are compared whole and with case; the first match wins.
    for (int i = 0; i < w.Tree1->topLevelItemCount(); ++i)
        if (w.Tree1->topLevelItem(i)->text(0) == QLatin1String(text)) return w.Tree1->topLevelItem(i);
    return nullptr;
}
