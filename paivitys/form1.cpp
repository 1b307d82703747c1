#include "form1.h"

#include <sqlite3.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct NewIndex {
    const char* name;
    const char* field;
};

// In the order they are added; each is named after its field, case-sensitive, not unique.
constexpr NewIndex newIndexes[] = {
    {"call", "Call"},
    {"pvm", "Pvm"},
    {"kisanimi", "Kisanimi"},
    {"tyyppi", "Tyyppi"},
    {"totalpoints", "Totalpoints"},
};

// Adds one index to the contest table file, holding the file exclusively while it does. The
// file must exist. Returns the engine's error message, or an empty text when the index was added.
QString addIndex(const QString& file, const NewIndex& index) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const auto run = [&](const QByteArray& sql) {
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    };
    run("PRAGMA locking_mode = EXCLUSIVE");
    run("PRAGMA synchronous = FULL");
    run("PRAGMA journal_mode = DELETE");
    run("BEGIN EXCLUSIVE");
    run(QByteArray("CREATE INDEX \"") + index.name + "\" ON kisa (\"" + index.field + "\")");
    run("COMMIT");
    QString error;
    if (rc != SQLITE_OK) {
        error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    }
    // Closing rolls back a transaction that a failure left open, and releases the file.
    sqlite3_close(db);
    return error;
}

}  // namespace

TForm1::TForm1(const QString& directory, QWidget* parent) : QWidget(parent), directory_(directory) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tuiskuri tietokantapäivitys"));
    resize(266, 151);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFixedSize(209, 65);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 0, Qt::AlignHCenter);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);

    showError = [this](const QString& message) {
        QMessageBox::critical(this, windowTitle(), message);
    };
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        // The error box takes the activation and gives it back: the steps run once a run.
        activated_ = true;
        FormActivate();
    }
}

void TForm1::FormActivate() {
    const QString file = QDir(directory_).filePath(QStringLiteral("kisa.db"));
    for (const NewIndex& index : newIndexes) {
        const QString error = addIndex(file, index);
        if (!error.isEmpty()) {
            showError(error);
            return;
        }
        Memo1->appendPlainText(
            QStringLiteral("table1.addindex(\"%1\",\"%1\",[]);").arg(QLatin1String(index.name)));
    }
    Memo1->appendPlainText(QStringLiteral("Tietokantapäivitys valmis - paina ok."));
}

void TForm1::Button1Click() {
    close();
}
