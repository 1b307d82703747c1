#include "windows/pending_windows.h"

Tawardianomus* awardianomus = nullptr;
TForm1* Form1 = nullptr;
TTarrat* Tarrat = nullptr;
Tworkitut2* workitut2 = nullptr;
TDatevalinta* Datevalinta = nullptr;
TVBlomake* VBlomake = nullptr;

PendingWindow::PendingWindow(const QString& formName, const QString& caption, QSize clientSize) {
    setObjectName(formName);
    setWindowTitle(caption);
    if (clientSize.isValid()) resize(clientSize);
}
