#include "windows/pending_windows.h"

TQsotasemaan* Qsotasemaan = nullptr;
Ttilasto* tilasto = nullptr;
Tawardianomus* awardianomus = nullptr;
TEsikatselu* Esikatselu = nullptr;
TForm1* Form1 = nullptr;
Tkusolista* kusolista = nullptr;
TTarrat* Tarrat = nullptr;
Tworkitut2* workitut2 = nullptr;
Tliuska* liuska = nullptr;
TDatevalinta* Datevalinta = nullptr;
Tpvmvali* pvmvali = nullptr;

PendingWindow::PendingWindow(const QString& formName, const QString& caption, QSize clientSize) {
    setObjectName(formName);
    setWindowTitle(caption);
    if (clientSize.isValid()) resize(clientSize);
}
