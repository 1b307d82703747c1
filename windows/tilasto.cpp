/*
 * Builds a statistics report for a chosen date range and shows it as plain text that can be
 * copied. The command first has the date dialog confirmed, then reads both dates from it, and
 * brings the window forward only once the report is ready.
 */
#include "windows/tilasto.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "db/kisadata.h"
#include "db/statistics.h"
#include "platform/controls/look.h"
#include "platform/controls/show_error.h"
#include "windows/entry_line_return.h"
#include "windows/pvmvali.h"

Ttilasto* tilasto = nullptr;

namespace {

// Courier, or a font of the same widths.
QFont courier() {
    // The families are tried in order, and the style hint steers the fallback to another
    // typewriter font. Columns lined up with spaces need equal character widths.
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("Courier")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    return font;
}

}  // namespace

Ttilasto::Ttilasto() {
    setObjectName(QStringLiteral("tilasto"));
    setWindowTitle(QStringLiteral("Tilastoa"));
    setFont(ctl::windowFont());
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(courier());
    // Wrapping would break the report's long lines and spoil its columns.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button1 = new QPushButton(QStringLiteral("Sulje"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Kopioi leikepöydälle"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    column->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    resize(385, 298);
    back::installF11(*this);
}

void Ttilasto::Tilastoa() {
    TKisadata* data = Kisadata;
    if (!data || !pvmvali) return;
    // The dates are read only after this succeeds; a cancelled dialog leaves the window and its
    // text untouched.
    if (!pvmvali->askYear(data->hooks.now().date().year())) return;
    const QDate start = pvmvali->alkudate->date(), end = pvmvali->loppudate->date();
    ctl::guarded(this, [&] {
        // If the report throws, the lines below are skipped, so the earlier text stays and the
        // window is not brought up.
        const QStringList lines = statistics::report(*data, start, end);
        Memo1->setPlainText(lines.join(QLatin1Char('\n')));
        show();
        raise();
        activateWindow();
    });
}

void Ttilasto::Button1Click() {
    close();
}

void Ttilasto::Button2Click() {
    Memo1->setFocus();
    // copy() takes only the selection, so everything is selected first; this replaces the
    // operator's own selection. With no text, the clipboard keeps its content.
    Memo1->selectAll();
    Memo1->copy();
}
