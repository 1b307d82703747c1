#include <gtest/gtest.h>

#include <QThread>
#include <set>

#include "db/server/contest_copy.h"
#include "db/server/server_totals.h"
#include "db/totals.h"
#include "pg_server.h"
#include "platform/server/pg.h"
#include "position.h"

namespace {

class SharedLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server = PgServer::start();
        if (!server) GTEST_SKIP() << "PostgreSQL-palvelimen ohjelmia (initdb, pg_ctl) ei löydy";
    }

    // A contest made at a position of its own, and its number.
    double contestOnServer(const QString& type = "VHF-testi") {
        Position maker(server->address());
        EXPECT_TRUE(maker.caughtUp());
        maker.newContest(type);
        return maker.data->Table1Kisanumero->asFloat();
    }

    std::unique_ptr<Position> position(double contest) {
        auto p = std::make_unique<Position>(server->address());
        EXPECT_TRUE(p->caughtUp());
        EXPECT_TRUE(p->show(contest));
        return p;
    }

    std::unique_ptr<PgServer> server;
};

// "OH1A7" at "KP07LE": squares repeat every hundred QSOs, calls never.
QString callOf(int position, int i) {
    return QString("OH%1A%2").arg(position).arg(i);
}

QString locatorOf(int i) {
    return QString("KP%1LE").arg(i % 100, 2, 10, QChar('0'));
}

TEST_F(SharedLogTest, TwoPositionsLoggingAtOnceGetEveryNumberOnceAndTotalsOfAllRows) {
    const double contest = contestOnServer();
    const auto logAt = [&](int at) {
        return QThread::create([&, at] {
            Position p(server->address());
            ASSERT_TRUE(p.caughtUp());
            ASSERT_TRUE(p.show(contest));
            for (int i = 0; i < 500; ++i) {
                ASSERT_EQ(p.enter(callOf(at, i), locatorOf(i)), LogResult::Stored);
                QCoreApplication::processEvents();
            }
            // The other position's rows arrive too.
            EXPECT_TRUE(Position::until([&] { return p.rows() == 1000; })) << p.rows();
        });
    };
    std::unique_ptr<QThread> a(logAt(1)), b(logAt(2));
    a->start();
    b->start();
    a->wait();
    b->wait();

    const auto check = position(contest);
    TKisadata& data = *check->data;
    ASSERT_EQ(check->rows(), 1000);
    std::set<int> numbers;
    for (int r = 0; r < 1000; ++r) {
        numbers.insert(data.Table2.storedValue(r, *data.Table2Kusonumero).toInt());
    }
    EXPECT_EQ(numbers.size(), 1000u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 1000);
    const scoring::Totals again =
        storedContestTotals(data, contest, contestTypeOf(data.contestType()));
    EXPECT_EQ(data.Table1Points->asFloat(), again.points);
    EXPECT_EQ(data.Table1Ruutuja->asFloat(), again.squares);
    EXPECT_EQ(data.Table1Totalpoints->asFloat(), again.totalPoints);
    EXPECT_EQ(data.Table1Bestqrb->asFloat(), again.bestQrb);
    EXPECT_GT(again.points, 0);
}

TEST_F(SharedLogTest, ServerTotalsAreThoseOfTheRowsOneByOne) {
    const double contest = contestOnServer("UHF-torstaitesti");
    const auto p = position(contest);
    struct Row {
        const char* call;
        const char* locator;
        const char* municipality;
    };
    for (const Row& row :
         {Row{"OH1AA", "KP20LE", "5"}, Row{"OH2BB", "KP30AB", "5"}, Row{"OH3CC", "KP40AB", "17"},
          Row{"OH4DD", "", ""}, Row{"OH5EE", "KP40AB", "0"}}) {
        PendingQso qso;
        qso.call = row.call;
        qso.locator = row.locator;
        qso.municipality = row.municipality;
        ASSERT_EQ(logQso(*p->data, qso), LogResult::Stored);
    }
    // A repeat typed into the grid is stored marked "D".
    p->data->Table2.append();
    p->data->Table2Kutsu->setAsString("OH3CC");
    p->data->Table2.edit();
    p->data->Table2Qra->setAsString("KP50AB");
    p->data->Table2.post();
    ASSERT_EQ(p->data->Table2Tupla->asString(), "D");

    const pg::ServerAddress a = server->address();
    const auto c = pg::Connection::open(a.keywords(), a.values());
    const std::optional<scoring::Totals> onServer = shared::serverTotals(*c, contest);
    ASSERT_TRUE(onServer);
    const scoring::Totals rows =
        storedContestTotals(*p->data, contest, contestTypeOf("UHF-torstaitesti"));
    EXPECT_EQ(onServer->points, rows.points);
    EXPECT_EQ(onServer->squares, rows.squares);
    EXPECT_EQ(onServer->municipalities, 2);
    EXPECT_EQ(rows.municipalities, 2);
    EXPECT_EQ(onServer->bestQrb, rows.bestQrb);
    EXPECT_EQ(onServer->bestStation, rows.bestStation);
    EXPECT_EQ(onServer->totalPoints, rows.totalPoints);
    EXPECT_FALSE(shared::serverTotals(*c, contest + 1));
}

TEST_F(SharedLogTest, RowOfAnotherPositionArrivesByItselfAsOneRowOfTheView) {
    const double contest = contestOnServer();
    const auto a = position(contest);
    const auto b = position(contest);
    const qint64 before = b->data->Table2.viewChanges();
    ASSERT_EQ(a->enter("OH2XYZ", "KP20LE"), LogResult::Stored);
    ASSERT_TRUE(Position::until([&] { return b->rows() == 1; }));
    EXPECT_EQ(b->data->Table2Kutsu->asString(), "OH2XYZ");
    EXPECT_EQ(b->data->Table2.viewChanges(), before + 1);
    EXPECT_EQ(b->data->Table1Points->asFloat(), a->data->Table1Points->asFloat());
    EXPECT_GT(b->data->Table1Points->asFloat(), 0);
}

TEST_F(SharedLogTest, RepeatOfAnotherPositionsQsoIsRefused) {
    const double contest = contestOnServer();
    const auto a = position(contest);
    const auto b = position(contest);
    ASSERT_EQ(a->enter("OH2XYZ", "KP20LE"), LogResult::Stored);
    ASSERT_TRUE(Position::until([&] { return b->rows() == 1; }));
    EXPECT_EQ(b->enter("OH2XYZ", "KP20LE"), LogResult::Duplicate);
    EXPECT_EQ(b->rows(), 1);
}

TEST_F(SharedLogTest, SquareWorkedAtOnePositionIsNotNewAtTheOther) {
    const double contest = contestOnServer();
    const auto a = position(contest);
    const auto b = position(contest);
    ASSERT_EQ(a->enter("OH1AA", "KP20LE"), LogResult::Stored);
    EXPECT_EQ(a->data->Table2Uusi->asString(), "N");
    ASSERT_TRUE(Position::until([&] { return b->rows() == 1; }));
    ASSERT_EQ(b->enter("OH2BB", "KP20AB"), LogResult::Stored);
    b->data->Table2.last();
    EXPECT_EQ(b->data->Table2Kutsu->asString(), "OH2BB");
    EXPECT_EQ(b->data->Table2Uusi->asString(), "");
    ASSERT_EQ(b->enter("OH2CC", "KP21AB"), LogResult::Stored);
    EXPECT_EQ(b->data->Table2Uusi->asString(), "N");
}

TEST_F(SharedLogTest, LostServerRefusesStoresKeepsWhatWasStoredAndComesBack) {
    const double contest = contestOnServer();
    const auto a = position(contest);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(a->enter(callOf(1, i), locatorOf(i)), LogResult::Stored);
    server->kill();
    try {
        a->enter("OH9LOST", "KP20LE");
        FAIL() << "stored without the server";
    } catch (const tbl::EngineError& e) {
        EXPECT_TRUE(e.message().startsWith("Ei yhteyttä palvelimeen")) << e.message().toStdString();
    }
    EXPECT_FALSE(a->log->connected());
    EXPECT_EQ(a->changes, QList<bool>{false});
    EXPECT_EQ(a->rows(), 5);
    EXPECT_EQ(a->data->Table2.state(), tbl::State::Browse);

    server->restart();
    ASSERT_TRUE(Position::until([&] { return a->log->connected(); }));
    EXPECT_EQ(a->changes, (QList<bool>{false, true}));
    ASSERT_EQ(a->enter("OH9LOST", "KP20LE"), LogResult::Stored);
    EXPECT_EQ(a->data->Table2Kusonumero->asFloat(), 6);

    const auto b = position(contest);
    EXPECT_EQ(b->rows(), 6);
}

TEST_F(SharedLogTest, SecondCopyOnOnePositionIsRefused) {
    const double contest = contestOnServer();
    const auto a = position(contest);
    EXPECT_THROW(TKisadata(a->dir.path(),
                           shared::SharedLog::prepareReplica(a->dir.path(), server->address())),
                 TableOpenError);
}

}  // namespace

namespace {

// A log of a position's own, prepared offline, and then shared; and a shared one taken home.
class ContestCopyTest : public SharedLogTest {
  protected:
    std::unique_ptr<pg::Connection> connect() {
        const pg::ServerAddress a = server->address();
        return pg::Connection::open(a.keywords(), a.values());
    }
};

TEST_F(ContestCopyTest, PushedContestIsSharedAndPulledBackWhole) {
    WorkDir offline;
    double number = 0;
    QTime logged;
    {
        TKisadata data(offline.path());
        data.hooks.now = [] { return QDateTime(QDate(2026, 12, 21), QTime(18, 5)); };
        data.Table1.append();
        data.Table1Tyyppi->setAsString("VHF-testi");
        data.Table1Wwl->setAsString("KP20LE");
        data.Table1.post();
        number = data.Table1Kisanumero->asFloat();
        for (const char* call : {"OH1AA", "OH2BB", "OH3CC"}) {
            PendingQso qso;
            qso.call = call;
            qso.locator = "KP30AB";
            ASSERT_EQ(logQso(data, qso), LogResult::Stored);
        }
        logged = data.Table2Utc->asTime();
        EXPECT_EQ(shared::pushContest(data, *connect(), number), 3);
        EXPECT_THROW(shared::pushContest(data, *connect(), number), tbl::EngineError);
    }
    const auto shared = position(number);
    ASSERT_EQ(shared->rows(), 3);
    shared->data->Table2.last();
    EXPECT_EQ(shared->data->Table2Kutsu->asString(), "OH3CC");
    EXPECT_EQ(shared->data->Table2Utc->asTime(), logged);
    EXPECT_EQ(shared->enter("OH4DD", "KP40AB"), LogResult::Stored);
    EXPECT_EQ(shared->data->Table2Kusonumero->asFloat(), 4);

    WorkDir home;
    TKisadata data(home.path());
    EXPECT_EQ(shared::pullContest(data, *connect(), number), 4);
    ASSERT_TRUE(data.Table1.locate("Kisanumero", number));
    EXPECT_EQ(data.Table2.recordCount(), 4);
    EXPECT_EQ(data.Table1Points->asFloat(), shared->data->Table1Points->asFloat());
    EXPECT_THROW(shared::pullContest(data, *connect(), number), tbl::EngineError);
}

}  // namespace
