#pragma once

// The QSO list and the station history in the running program, on a working directory of three
// contests whose QSO rows are written into the files beforehand.

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app_test.h"
#include "platform/controls/message_boxes.h"
#include "windows/kusolista.h"
#include "windows/qsotasemaan.h"

namespace lists_test {

using app_test::Session;
using app_test::sql;

struct Row {
    int contest;
    int number;
    QString call;
    QString qra;
    QString pvm;  // ISO
    QString utc;  // HH:MM
    QString rsta;
    QVariant ohc = QVariant();
    QVariant qsl = QVariant();
    double band = 144;
    QVariant qrb = QVariant();
    QVariant uusi = QVariant();
};

inline void addRow(const WorkDir& dir, const Row& r) {
    sql(dir.path("kisarivi.db"),
        "INSERT INTO kisarivi (Kisanumero, Kusonumero, Kutsu, Qra, Pvm, Utc, Mode, Rsta, Rsts, "
        "Ohc, Qsl, Band, Qrb, Uusi, Muoto) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 'SSB', ?7, '59', ?8, "
        "?9, ?10, ?11, ?12, 'Tropo')",
        {double(r.contest), double(r.number), r.call, r.qra.isEmpty() ? QVariant() : r.qra, r.pvm,
         r.utc + ":00.000", r.rsta, r.ohc, r.qsl, r.band, r.qrb, r.uusi});
}

inline void addContest(const WorkDir& dir, int number, const QString& date, const QString& type,
                       double totalPoints = 0) {
    sql(dir.path("kisa.db"),
        "INSERT INTO kisa (Kisanumero, Pvm, Kisanimi, Tyyppi, Mode, Call, Wwl, Kokoonpano, "
        "Points, Totalpoints) VALUES (?1, ?2, ?3, ?3, 'SSB', 'OH9QZX', 'KP20LE', 'Perus', 0, "
        "?4)",
        {double(number), date, type, totalPoints});
}

// Contest 2 (VHF, 7.5.2024) and contest 3 (UHF, 1.6.2024), the newest and current one.
//   contest number call    qra     date        utc    rsta ohc qsl
//   2       1      OH1AA   KP21AB  2024-05-07  18:10  57   -   S
//   2       2      OH2BB   KP30CD  2024-05-07  18:20  59   91  L
//   2       3      OH3CC   KP21XX  2024-05-07  18:05  55   -   SL
//   2       4      OH1AB   -       2024-05-08  00:15  58   -   H
//   3       1      OH1AA   KP21AB  2024-06-01  19:00  53   49  SH
//   3       2      OH4DD   KP32EF  2024-06-01  19:30  56   91  -
//   3       3      OH5EE   KQ10AA  2024-06-02  08:00  52   5   S
inline void addLogs(const WorkDir& dir) {
    addContest(dir, 2, "2024-05-07", "VHF-testi", 111);
    addContest(dir, 3, "2024-06-01", "UHF-testi", 222);
    const Row rows[] = {
        {2, 1, "OH1AA", "KP21AB", "2024-05-07", "18:10", "57", {}, "S"},
        {2, 2, "OH2BB", "KP30CD", "2024-05-07", "18:20", "59", 91.0, "L"},
        {2, 3, "OH3CC", "KP21XX", "2024-05-07", "18:05", "55", {}, "SL"},
        {2, 4, "OH1AB", "", "2024-05-08", "00:15", "58", {}, "H"},
        {3, 1, "OH1AA", "KP21AB", "2024-06-01", "19:00", "53", 49.0, "SH", 433},
        {3, 2, "OH4DD", "KP32EF", "2024-06-01", "19:30", "56", 91.0, {}, 433},
        {3, 3, "OH5EE", "KQ10AA", "2024-06-02", "08:00", "52", 5.0, "S", 433},
    };
    for (const Row& r : rows) addRow(dir, r);
}
constexpr int kAllQsos = 7;

// The QSO list as the user meets it: opened by the toolbar's "QSO-lista", then `work` runs in it
// while it is shown and active. The list is closed with "Sulje" afterwards unless `work` closed
// it. Returns whether the list was shown.
inline bool inQsoList(Session& session, const std::function<void(Tkusolista&)>& work) {
    bool shown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (shown || !kusolista || QApplication::activeModalWidget() != kusolista ||
            !kusolista->isActiveWindow()) {
            return;
        }
        shown = true;
        poll.stop();
        work(*kusolista);
        if (kusolista->isVisible()) QTest::mouseClick(kusolista->Button2, Qt::LeftButton);
    });
    poll.start();
    QTest::mouseClick(session.find<QToolButton>("ToolButton9"), Qt::LeftButton);
    return shown;
}

// A column of the rows shown, top to bottom, as the grid shows them.
inline QStringList shown(const QAbstractItemView* grid, int column) {
    QStringList texts;
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, column).data().toString();
    }
    return texts;
}
inline QStringList shownCalls(const Tkusolista& list) {
    return shown(list.DBGrid1, 0);
}

// The call of the list's selected row.
inline QString selectedCall(const Tkusolista& list) {
    return list.DBGrid1->currentIndex().siblingAtColumn(0).data().toString();
}

inline void clickTitle(QAbstractItemView* grid, int pos) {
    auto* view = static_cast<QTableView*>(grid);
    QHeaderView* header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(pos) + header->sectionSize(pos) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

inline QPoint rowPoint(QAbstractItemView* grid, int row) {
    return grid->visualRect(grid->model()->index(row, 0)).center();
}

inline void clickRow(QAbstractItemView* grid, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(grid, row));
}

// A double click: the first click, then the second that the window system sends as a double
// click.
inline void doubleClickRow(QAbstractItemView* grid, int row) {
    clickRow(grid, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(grid, row));
}

// Chooses an item of a combo as the user does: opens its list, goes to the item, Enter.
inline void choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text, Qt::MatchExactly);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(list->model()->index(index, combo->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
}

// The list's row of the call (the first one), or -1.
inline int rowOf(const Tkusolista& list, const QString& call) {
    return int(shownCalls(list).indexOf(call));
}

// A value of the files as the running program's connection reads it (the program holds the
// files against other connections). Tables as the connection names them: main.kisa,
// kisarivi.kisarivi.
inline QVariant read(const Session& session, const QString& statement,
                     const QVariantList& parameters = {}) {
    tbl::Statement select(session.data().db, statement);
    for (int i = 0; i < parameters.size(); ++i) select.bind(i + 1, parameters[i]);
    return select.step() ? select.column(0) : QVariant();
}

inline QVariant stored(const Session& session, int contest, int number, const QString& field) {
    return read(session,
                QStringLiteral("SELECT %1 FROM kisarivi.kisarivi WHERE Kisanumero = ?1 AND "
                               "Kusonumero = ?2")
                    .arg(field),
                {double(contest), double(number)});
}

inline QVariant contestValue(const Session& session, int contest, const QString& field) {
    return read(session,
                QStringLiteral("SELECT %1 FROM main.kisa WHERE Kisanumero = ?1").arg(field),
                {double(contest)});
}

}  // namespace lists_test
