/*
 * Gives an empty window its name, caption and size, and defines the pointers to four such windows.
 */
#include "windows/pending_windows.h"

TQsotasemaan* Qsotasemaan = nullptr;
Ttilasto* tilasto = nullptr;
Tkusolista* kusolista = nullptr;
Tpvmvali* pvmvali = nullptr;

PendingWindow::PendingWindow(const QString& formName, const QString& caption, QSize clientSize) {
    setObjectName(formName);
    setWindowTitle(caption);
    if (clientSize.isValid()) resize(clientSize);
}
