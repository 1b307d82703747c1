#include "windows/pending_windows.h"

TQsotasemaan* Qsotasemaan = nullptr;
Ttilasto* tilasto = nullptr;
Tawardianomus* awardianomus = nullptr;
TForm1* Form1 = nullptr;
Tkusolista* kusolista = nullptr;
TTarrat* Tarrat = nullptr;
TVBlomake* VBlomake = nullptr;
Tpvmvali* pvmvali = nullptr;

PendingWindow::PendingWindow(const QString& formName, const QString& caption, QSize clientSize) {
    setObjectName(formName);
    setWindowTitle(caption);
    if (clientSize.isValid()) resize(clientSize);
}
