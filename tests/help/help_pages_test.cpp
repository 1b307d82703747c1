// The help pages as the help window shows them: every link and every picture of every page is
// there, every page can be reached from the contents, and a page that is not there is told.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "windows/ohje.h"

namespace {

// Spelled just as allPages() builds its URLs, since the reachability test compares URLs as
// strings.
const QUrl kContents(QStringLiteral("qrc:/ohje/index.html"));

// Both lists keep document order and repeats: a link whose text is split over several fragments,
// say by bold type, is listed once for each of them.
struct Targets {
    QList<QUrl> links;
    QList<QUrl> pictures;
};

// What the page links to and shows, as the browser has read the page, resolved against it.
Targets targetsOf(HelpBrowser& browser, const QUrl& page) {
    // This moves the browser itself to the page, so the targets are collected here before a later
    // call loads another page into it.
    browser.setSource(page);
    Targets targets;
    const QTextDocument* document = browser.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // An anchor that only names a place has no href; its empty address would resolve to
            // the page itself and count as a link.
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                targets.links << page.resolved(QUrl(format.anchorHref()));
            }
            // Not an else: a picture inside a link goes into both lists.
            if (format.isImageFormat()) {
                targets.pictures << page.resolved(QUrl(format.toImageFormat().name()));
            }
        }
    }
    return targets;
}

// QFile and QImage take resource paths, not qrc URLs: qrc:/ohje/index.html becomes
// :/ohje/index.html. path() leaves a fragment out.
QString resourceOf(const QUrl& url) {
    return QLatin1Char(':') + url.path();
}

QList<QUrl> allPages() {
    QList<QUrl> pages;
    for (const QString& name : QDir(QStringLiteral(":/ohje")).entryList({"*.html"})) {
        pages << QUrl(QStringLiteral("qrc:/ohje/") + name);
    }
    return pages;
}

class HelpPages : public ::testing::Test {
  protected:
    HelpBrowser browser{nullptr};  // registers the pages
};

TEST_F(HelpPages, EveryLinkAndEveryPictureOfEveryPageIsThere) {
    const QList<QUrl> pages = allPages();
    // An empty listing would let the loop below pass without checking a page.
    ASSERT_GE(pages.size(), 12);
    for (const QUrl& page : pages) {
        SCOPED_TRACE(page.toString().toStdString());
        const Targets targets = targetsOf(browser, page);
        // Every page leads back to the contents at least.
        EXPECT_FALSE(targets.links.isEmpty());
        for (const QUrl& link : targets.links) {
            EXPECT_EQ(link.scheme(), "qrc") << link.toString().toStdString();
            EXPECT_TRUE(QFile::exists(resourceOf(link))) << link.toString().toStdString();
            // The existence check above cannot see a fragment, and the reachability test would
            // take a page with one for a different page.
            EXPECT_TRUE(link.fragment().isEmpty()) << link.toString().toStdString();
        }
        for (const QUrl& picture : targets.pictures) {
            // Decoding the picture also catches a file that is there but cannot be read as an
            // image.
            EXPECT_FALSE(QImage(resourceOf(picture)).isNull()) << picture.toString().toStdString();
        }
    }
}

TEST_F(HelpPages, EveryPageCanBeReachedFromTheContents) {
    QSet<QString> reached{kContents.toString()};
    QList<QUrl> toVisit{kContents};
    while (!toVisit.isEmpty()) {
        const QUrl page = toVisit.takeFirst();
        for (const QUrl& link : targetsOf(browser, page).links) {
            if (reached.contains(link.toString())) continue;
            // Marked when queued, not when visited, so pages that link to each other are loaded
            // once and the search ends.
            reached.insert(link.toString());
            toVisit << link;
        }
    }
    for (const QUrl& page : allPages()) {
        EXPECT_TRUE(reached.contains(page.toString())) << page.toString().toStdString();
    }
}

TEST_F(HelpPages, TheContextNumbersOpenTheirPages) {
    EXPECT_EQ(help::pageOf(help::Contents), kContents);
    browser.setSource(help::pageOf(help::QsoList));
    EXPECT_TRUE(browser.toPlainText().contains("QSO-lista, muut listat")) << "the QSO list page";
    EXPECT_TRUE(browser.toPlainText().contains("Apua?"));
}

TEST_F(HelpPages, APageThatIsNotThereIsToldInFinnish) {
    struct Case {
        QUrl page;
        const char* told;
    };
    const Case cases[] = {
        {QUrl("qrc:/ohje/puuttuu.html"), "Ohjesivua puuttuu.html ei ole tässä ohjeessa."},
        {help::pageOf(99), "Ohjesivua kohta-99.html ei ole tässä ohjeessa."},
    };
    for (const Case& c : cases) {
        // The second case comes from a context number without a page: pageOf(99) still gives a
        // URL, and its file name kohta-99.html is what the reader is told.
        browser.setSource(c.page);
        EXPECT_TRUE(browser.toPlainText().contains(QString::fromUtf8(c.told)))
            << browser.toPlainText().toStdString();
        // Its link leads back to the contents.
        EXPECT_EQ(targetsOf(browser, c.page).links, QList<QUrl>{kContents});
    }
}

}  // namespace
