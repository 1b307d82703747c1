#pragma once

// The program on a working directory of several contests, driven through the main window's
// contest header, toolbar and "Kilpailu" menu and through the contest list.

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "app_test.h"
#include "platform/controls/message_boxes.h"
#include "windows/kisahaku.h"

namespace contests_test {

using app_test::Session;

// A contest of the files, with the fields that the list shows.
struct ContestRow {
    int number;
    QString date;  // ISO
    QString name;
    QString type;
    QString call;
    QString wwl;
    double totalPoints;
};

inline void addContestRow(const WorkDir& dir, const ContestRow& c) {
    app_test::sql(dir.path("kisa.db"),
                  "INSERT INTO kisa (Kisanumero, Pvm, Kisanimi, Tyyppi, Mode, Call, Wwl, "
                  "Kokoonpano, Totalpoints) VALUES (?1, ?2, ?3, ?4, 'SSB', ?5, ?6, 'Perus', ?7)",
                  {double(c.number), c.date, c.name, c.type, c.call, c.wwl, c.totalPoints});
}

// A QSO row written into the file; empty values are stored empty.
struct QsoRow {
    int contest;
    int number;
    QString call;
    QString qra;
    double band;
    QVariant qrb = QVariant();
    QVariant uusi = QVariant();
    QVariant ohc = QVariant();
};

inline void addQsoRow(const WorkDir& dir, const QsoRow& q) {
    app_test::sql(dir.path("kisarivi.db"),
                  "INSERT INTO kisarivi (Kisanumero, Kusonumero, Kutsu, Qra, Band, Qrb, Uusi, Ohc, "
                  "Pvm, Utc, Mode, Rsta, Rsts, Muoto) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                  "'2024-05-07', '12:00:00.000', 'SSB', '59', '59', 'Tropo')",
                  {double(q.contest), double(q.number), q.call,
                   q.qra.isEmpty() ? QVariant() : QVariant(q.qra), q.band, q.qrb, q.uusi, q.ohc});
}

inline QVariant contestValue(const WorkDir& dir, int contest, const QString& field) {
    return app_test::sql(dir.path("kisa.db"),
                         QStringLiteral("SELECT %1 FROM kisa WHERE Kisanumero = ?1").arg(field),
                         {double(contest)});
}

inline int count(const WorkDir& dir, const QString& file, const QString& statement) {
    return app_test::sql(dir.path(file), statement).toInt();
}

// The type-dependent columns of the QSO grid: 1 Band, 5 Utcloppu, 9 Ohc, 12 Qth, 13 Pist,
// 14 Band, 16 Huom.
inline std::vector<bool> typeColumns(const ctl::DBGrid& grid) {
    std::vector<bool> shown;
    for (const int pos : {1, 5, 9, 12, 13, 14, 16}) shown.push_back(grid.isColumnVisible(pos));
    return shown;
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

// Types a text over the text of an editable combo and presses Enter.
inline void typeInto(QComboBox* combo, const QString& text) {
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    app_test::typeText(text);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
}

inline void click(QToolButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Answers the confirmation boxes with `answer`, keeping the questions asked.
class Answers {
  public:
    explicit Answers(QMessageBox::StandardButton answer) {
        previous_ = msg::setConfirmSink(
            [this, answer](QWidget*, const QString& question, QMessageBox::StandardButtons b) {
                questions << question;
                buttons << b;
                return answer;
            });
    }
    ~Answers() { msg::setConfirmSink(previous_); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    QStringList questions;
    QList<QMessageBox::StandardButtons> buttons;

  private:
    msg::ConfirmSink previous_;
};

// The contest list as the user meets it: opened by "Hae kilpailu listasta", then `work` runs
// in it while it is shown modally. The list is closed with "Sulje" afterwards unless `work`
// closed it. Returns whether the list was shown.
inline bool inContestList(Session& session, const std::function<void(TKisahaku&)>& work) {
    bool shown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (shown || !Kisahaku || QApplication::activeModalWidget() != Kisahaku) return;
        shown = true;
        poll.stop();
        work(*Kisahaku);
        if (Kisahaku->isVisible()) QTest::mouseClick(Kisahaku->Button1, Qt::LeftButton);
    });
    poll.start();
    click(session.find<QToolButton>("ToolButton2"));
    return shown;
}

// The contest numbers in the list's rows, top to bottom, as shown.
inline QList<int> listedNumbers(const TKisahaku& list) {
    QList<int> numbers;
    const QAbstractItemModel* model = list.DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        numbers << model->index(row, 0).data().toString().toInt();
    }
    return numbers;
}

inline void clickTitle(TKisahaku& list, int pos) {
    QHeaderView* header = list.DBGrid1->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(pos) + header->sectionSize(pos) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

inline QPoint rowPoint(const TKisahaku& list, int row) {
    return list.DBGrid1->visualRect(list.DBGrid1->model()->index(row, 1)).center();
}

inline void clickRow(TKisahaku& list, int row) {
    QTest::mouseClick(list.DBGrid1->viewport(), Qt::LeftButton, {}, rowPoint(list, row));
}

}  // namespace contests_test
