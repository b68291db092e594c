// "Service Select Window": the services of one kind in a read-only grid of
// "No", "Service Name" and "RI", from which the user picks a contiguous
// range of rows; the close writes the range, top row down, into
// ServiceSelectResult. Its cells hold only numbers the dialog wrote, so the
// close never fails.
#pragma once

#include "dialogs/RecordDialog.h"
#include "document/Records.h"

class QTableWidget;

class TfrmServiceSelect : public TRecordDialog {
    Q_OBJECT
public:
    explicit TfrmServiceSelect(QWidget* parent = nullptr);

    // Lists the services of Kind; the first row is selected.
    void SetServiceData(TServiceKind Kind, const TServiceInfo& Services);

    QTableWidget* SG = nullptr;

protected:
    void FormClose() override;
};
