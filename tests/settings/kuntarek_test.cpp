#include "settings_fixture.h"

namespace {

using namespace settings_test;

bool openRegister() {
    kuntarek->openFromMenu();
    return kuntarek->isVisible() && QTest::qWaitForWindowActive(kuntarek);
}

// The grid's text of a column of its current row, as the operator reads it.
QString currentCell(int column) {
    const QModelIndex current = kuntarek->DBGrid1->currentIndex();
    return current.sibling(current.row(), column).data().toString();
}

enum Column { Number, Name };

TEST(Municipalities, TheSearchMovesToTheFirstNameBeginningWithTheTypedText) {
    struct Case {
        const char* typed{};
        const char* name{};    // then the current municipality
        const char* number{};  // as the grid shows it
    };
    // The last one: no municipality begins with "kaux", so the row stays where "kau" took it.
    const Case cases[] = {
        {"kau", "Kauhajoki", "232"}, {"KAUS", "Kaustinen", "236"}, {"ala", "Alahärmä", "004"},
        {"ää", "Äänekoski", "992"},  {"kaux", "Kauhajoki", "232"},
    };
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    ASSERT_TRUE(openRegister());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(kuntarek->teksti, QString::fromUtf8(c.typed));
        EXPECT_EQ(kuntarek->teksti->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(currentCell(Name), QString::fromUtf8(c.name));
        EXPECT_EQ(currentCell(Number), c.number);
        EXPECT_EQ(session.data().Table5Kunta->asString(), QString::fromUtf8(c.name));
    }
    click(kuntarek->Button1);
    EXPECT_FALSE(kuntarek->isVisible());
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

// The new row is stored by leaving it, or by closing the register.
TEST(Municipalities, ANewMunicipalityGetsTheNumberAfterTheLastOne) {
    struct Case {
        const char* how{};
        std::function<void()> store{};
    };
    const Case cases[] = {
        {"leaving the row", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); }},
        {"Sulje", [] { click(kuntarek->Button1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        WorkDir dir;
        sql(dir.path("kunnat.db"), "DELETE FROM kunnat WHERE Kuntanumero > 245");
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            ASSERT_TRUE(openRegister());
            typeInto(kuntarek->teksti, "kerava");
            ASSERT_EQ(currentCell(Name), "Kerava");
            ctl::DBGrid* grid = kuntarek->DBGrid1;
            const QModelIndex kerava =
                grid->currentIndex().sibling(grid->currentIndex().row(), Name);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(kerava).center());
            QTest::keyClick(grid, Qt::Key_Down);  // past the last row: a new municipality
            EXPECT_EQ(currentCell(Number), "246");
            typeText("Uusikylä");
            c.store();
            EXPECT_EQ(session.data().Table5.state(), tbl::State::Browse);
            EXPECT_EQ(session.data().Table5.recordCount(), 122);
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(sql(dir.path("kunnat.db"), "SELECT Kunta FROM kunnat WHERE Kuntanumero = 246"),
                  "Uusikylä");
        EXPECT_EQ(sql(dir.path("kunnat.db"), "SELECT count(*) FROM kunnat WHERE Kuntanumero = 246"),
                  1.0);
    }
}

TEST(Municipalities, TheSearchRowShowsTheMagnifier) {
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.start());
    const QImage magnifier = kuntarek->Image1->pixmap().toImage();
    ASSERT_EQ(magnifier.size(), QSize(16, 16));
    EXPECT_EQ(magnifier.pixelColor(6, 6).alpha(), 255) << "the lens";
    EXPECT_EQ(magnifier.pixelColor(15, 0).alpha(), 0) << "a transparent corner";
}

TEST(Municipalities, DeletingARowNeedsTheOperatorsYes) {
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        WorkDir dir;
        {
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            ASSERT_TRUE(openRegister());
            typeInto(kuntarek->teksti, "kerava");
            ctl::DBGrid* grid = kuntarek->DBGrid1;
            const QModelIndex row = grid->currentIndex().sibling(grid->currentIndex().row(), Name);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());

            session.answers = {answer};
            QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(session.questions, QStringList{"Poistetaanko kunta Kerava?"});
            EXPECT_EQ(session.questionButtons,
                      QList<QMessageBox::StandardButtons>{QMessageBox::Yes | QMessageBox::No});
            EXPECT_EQ(currentCell(Name), answer == QMessageBox::Yes ? "Kerimäki" : "Kerava");
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(sql(dir.path("kunnat.db"), "SELECT count(*) FROM kunnat WHERE Kunta = 'Kerava'"),
                  answer == QMessageBox::Yes ? 0.0 : 1.0);
    }
}

}  // namespace
