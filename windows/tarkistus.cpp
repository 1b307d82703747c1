/*
 * Lists the findings of an EDI file check in a table under a summary line, and turns a double
 * click into the choice of a QSO. showFindings() keeps its own copy of the findings and fills one
 * table row from each, in the same order. ListaDoubleClick() depends on that order, since it uses
 * the row number as an index into the copy. Sorting the table would break the link.
 */
#include "windows/tarkistus.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "windows/entry_line_return.h"

namespace {

// "1 virhe", "2 virhettä".
QString countOf(size_t count, const char* one, const char* many) {
    // Only 1 takes the singular, so zero reads "0 virhettä". The words are decoded as UTF-8
    // because of their "ä".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Leaves out the editable flag, so a cell can be selected but not changed.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

// The window flag makes this a separate window even when it has a parent, which would otherwise
// embed it.
TTarkistus::TTarkistus(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Tarkistus"));
    setWindowTitle(QStringLiteral("EDI-tiedoston tarkistus"));

    Yhteenveto = new QLabel(this);
    Yhteenveto->setObjectName(QStringLiteral("Yhteenveto"));
    Yhteenveto->setWordWrap(true);

    Lista = new QTableWidget(0, 4, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setHorizontalHeaderLabels({QStringLiteral("Rivi"), QStringLiteral("Vakavuus"),
                                      QStringLiteral("Kenttä"), QStringLiteral("Huomautus")});
    Lista->verticalHeader()->hide();
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->horizontalHeader()->setStretchLastSection(true);
    Lista->setColumnWidth(0, 50);
    Lista->setColumnWidth(1, 70);
    Lista->setColumnWidth(2, 130);
    connect(Lista, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ListaDoubleClick(row); });

    Button1 = new QPushButton(QStringLiteral("Sulje"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Yhteenveto);
    column->addWidget(Lista, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    column->addLayout(buttons);
    resize(820, 320);
    back::installF11(*this);
}

void TTarkistus::showFindings(const QString& fileName, const std::vector<io::Finding>& findings) {
    findings_ = findings;
    // Whatever is not an error counts as a warning below: 3 findings with 1 error give "1 virhe, 2
    // varoitusta".
    const auto errors = size_t(std::count_if(findings.begin(), findings.end(), [](const auto& f) {
        return f.severity == io::Severity::Virhe;
    }));
    Yhteenveto->setText(
        QStringLiteral("%1: %2, %3. Kaksoisnapsautus QSO-rivin huomautukseen valitsee QSO:n "
                       "pääikkunan taulukosta.")
            .arg(fileName, countOf(errors, "virhe", "virhettä"),
                 countOf(findings.size() - errors, "varoitus", "varoitusta")));
    // Drops surplus rows of an earlier list; in the rows that remain, setItem() deletes the old
    // cell and takes ownership of the new one.
    Lista->setRowCount(int(findings.size()));
    for (int row = 0; row < int(findings.size()); ++row) {
        const io::Finding& finding = findings[size_t(row)];
        // A finding without a positive line number gets an empty cell instead of a 0.
        Lista->setItem(row, 0, cell(finding.line > 0 ? QString::number(finding.line) : QString()));
        QTableWidgetItem* severity = cell(io::severityText(finding.severity));
        if (finding.severity == io::Severity::Virhe) severity->setForeground(Qt::red);
        Lista->setItem(row, 1, severity);
        Lista->setItem(row, 2, cell(finding.field));
        Lista->setItem(row, 3, cell(finding.message));
    }
}

void TTarkistus::ListaDoubleClick(int row) {
    if (row < 0 || row >= int(findings_.size())) return;
    const int qso = findings_[size_t(row)].qso;
    // A negative place means there is no QSO to choose. The callback is tested too, since calling
    // an empty std::function throws.
    if (qso >= 0 && chooseQso) chooseQso(qso);
}
