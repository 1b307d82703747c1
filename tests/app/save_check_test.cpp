// The save command checks the EDI file it has written as a contest robot would: the findings
// in a window of their own, a double click there selecting the QSO in the grid, and the faults
// that a robot refuses the log for named in the message that ends the save.

#include <QFile>
#include <QTemporaryDir>

#include "app/log_files.h"
#include "io/edi_check.h"
#include "io/save_log.h"
#include "io/text_codec.h"
#include "logging_window.h"
#include "windows/tarkistus.h"

namespace {

using namespace app_test;

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A double click as the mouse makes it: the first click, then the second one that doubles it.
void doubleClick(QAbstractItemView* view, QPoint point) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
}

// The main window on a VHF contest of three QSOs logged from the entry line, the second one
// without its locator; the save dialog answers with `choice`.
class SavedAndChecked : public LoggingWindow {
  public:
    SavedAndChecked() {
        sql(dir.path("asema.db"), "UPDATE asema SET Oprc = 'OH2XYZ'");
        start("VHF-testi", "SSB", 0);
        log("OH1AA KP10AB 59 59S");
        log("OH7XYZ 59 59S");
        log("OH3BB KP21CD 59 59S");
        previous_ =
            files::setSavePathSink([this](QWidget*, const files::Request&) { return choice; });
    }
    ~SavedAndChecked() { files::setSavePathSink(previous_); }

    void setSection(const QString& section) {
        data().Table1.edit();
        data().Table1Section->setAsString(section);
        data().Table1.post();
    }
    void save(const QString& name, int filterIndex = 1) {
        choice = files::Choice{files.filePath(name), filterIndex};
        session->find<QAction>("MuodostaIDEfile1")->trigger();
    }
    TTarkistus* findings() const { return window().findChild<TTarkistus*>("Tarkistus"); }
    std::vector<io::Finding> checked(const QString& name) const {
        return io::checkEdi(io::decodeLines(fileBytes(files.filePath(name))));
    }

    QTemporaryDir files;
    std::optional<files::Choice> choice;

  private:
    files::PathSink previous_;
};

TEST(SaveCheck, ALogThatARobotRefusesIsWrittenAndItsFaultsAreNamed) {
    SavedAndChecked w;  // no section: a robot refuses the log
    w.save("loki.edi");
    w.expectNoErrors();
    ASSERT_FALSE(fileBytes(w.files.filePath("loki.edi")).isEmpty());
    io::saveLog(w.data(), w.files.filePath("suoraan.edi"), 1);
    EXPECT_EQ(fileBytes(w.files.filePath("loki.edi")), fileBytes(w.files.filePath("suoraan.edi")));

    EXPECT_EQ(w.session->messages,
              QStringList{"Loki on tallennettu tiedostoon loki.edi, mutta kilpailurobotti hylkää "
                          "sen näiden virheiden takia:\n"
                          "rivi 9: virhe: Otsikon PSect= on tyhjä (osanottoluokka)\n"
                          "Kaikki huomautukset ovat tarkistusikkunassa."});
    TTarkistus* list = w.findings();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    const std::vector<io::Finding> findings = w.checked("loki.edi");
    ASSERT_EQ(list->Lista->rowCount(), int(findings.size()));
    ASSERT_EQ(findings.size(), 2u);  // the section, and the QSO without a locator
    for (int row = 0; row < list->Lista->rowCount(); ++row) {
        const io::Finding& f = findings[size_t(row)];
        EXPECT_EQ(list->Lista->item(row, 0)->text(), f.line > 0 ? QString::number(f.line) : "");
        EXPECT_EQ(list->Lista->item(row, 1)->text(), io::severityText(f.severity));
        EXPECT_EQ(list->Lista->item(row, 2)->text(), f.field);
        EXPECT_EQ(list->Lista->item(row, 3)->text(), f.message);
    }
    EXPECT_TRUE(list->Yhteenveto->text().startsWith("loki.edi: 1 virhe, 1 varoitus."))
        << list->Yhteenveto->text().toStdString();
}

TEST(SaveCheck, ADoubleClickOnAFindingOfAQsoLineSelectsTheQsoInTheGrid) {
    SavedAndChecked w;
    w.save("loki.edi");
    TTarkistus* list = w.findings();
    ASSERT_TRUE(list);
    const std::vector<io::Finding> findings = w.checked("loki.edi");
    const auto missing = std::find_if(findings.begin(), findings.end(),
                                      [](const io::Finding& f) { return f.field == "lokaattori"; });
    ASSERT_NE(missing, findings.end());
    ASSERT_EQ(missing->qso, 1);  // OH7XYZ, the second QSO
    w.data().Table2.first();

    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    auto* table = list->Lista;
    const int row = int(missing - findings.begin());
    const QRect cell = table->visualItemRect(table->item(row, 3));
    doubleClick(table, cell.center());
    EXPECT_EQ(w.data().Table2.recNo(), 2);
    EXPECT_EQ(w.data().Table2Kutsu->asString(), "OH7XYZ");
    auto* grid = w.session->find<ctl::DBGrid>("DBGrid1");
    EXPECT_EQ(grid->currentIndex().row(), 1);

    // A finding of the header chooses no QSO.
    doubleClick(table, table->visualItemRect(table->item(0, 3)).center());
    EXPECT_EQ(w.data().Table2.recNo(), 2);
    w.expectNoErrors();
}

TEST(SaveCheck, ALogARobotTakesInEndsTheSaveWithoutAMessage) {
    SavedAndChecked w;
    w.save("loki.edi");  // the findings window of the refused log is open
    ASSERT_TRUE(w.findings() && w.findings()->isVisible());
    w.session->messages.clear();

    w.setSection("Yleinen");
    w.save("toinen.edi");  // warnings only: the QSO without a locator and reports
    EXPECT_TRUE(w.session->messages.isEmpty());
    EXPECT_TRUE(w.findings()->isVisible());
    EXPECT_EQ(w.findings()->Lista->rowCount(), int(w.checked("toinen.edi").size()));

    w.data().Table2.moveToRecNo(2);
    w.data().Table2.edit();
    w.data().Table2Qra->setAsString("KP30EF");
    w.data().Table2.post();
    w.save("puhdas.edi");
    ASSERT_TRUE(w.checked("puhdas.edi").empty());
    EXPECT_TRUE(w.session->messages.isEmpty());
    EXPECT_FALSE(w.findings()->isVisible());
    w.expectNoErrors();
}

TEST(SaveCheck, OnlyAnEdiFileIsChecked) {
    SavedAndChecked w;  // a log that a robot would refuse
    w.save("loki.txt", 2);
    w.save("loki.adi", 4);
    w.expectNoErrors();
    EXPECT_FALSE(fileBytes(w.files.filePath("loki.txt")).isEmpty());
    EXPECT_TRUE(w.session->messages.isEmpty());
    EXPECT_FALSE(w.findings());
}

}  // namespace
