/*
 * Shows the help pages held in the program's resources, in a window with its own page history.
 * showHelp finds or creates the help window of the asking window, pageOf turns the context number
 * into a page address, and the browser loads that page or puts a message in its place. The browser
 * registers the page resource as it is constructed, so the pages are there before the first
 * address is set.
 */
#include "windows/ohje.h"

#include <QFile>
#include <QHBoxLayout>
#include <QTextDocument>
#include <QVBoxLayout>
#include <array>

// The pages are compiled into a static library: naming their initialiser keeps the linker from
// leaving them out. (The initialiser is named outside every namespace.)
static void registerPages() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(ohje);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace help {

namespace {

struct ContextPage {
    int context;
    const char* page;
};

constexpr std::array<ContextPage, 2> kPages{{
    {Contents, "index.html"},
    {QsoList, "listat.html"},
}};

}  // namespace

QUrl pageOf(int context) {
    for (const ContextPage& entry : kPages) {
        if (entry.context == context) {
            return QUrl(QStringLiteral("qrc:/ohje/") + QLatin1String(entry.page));
        }
    }
    // The number becomes part of the name: 7 gives qrc:/ohje/kohta-7.html.
    return QUrl(QStringLiteral("qrc:/ohje/kohta-%1.html").arg(context));
}

}  // namespace help

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    registerPages();
    setObjectName(QStringLiteral("Selain"));
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QVariant resource = QTextBrowser::loadResource(type, name);
    // Only a page is replaced by the message; a missing image or style sheet is passed on as it
    // came, since HTML in its place would be of no use. An empty page counts as missing.
    if (type != QTextDocument::HtmlResource || !resource.toByteArray().isEmpty()) return resource;
    return QStringLiteral(
               "<html><body><p><a href=\"qrc:/ohje/index.html\">Sisällys</a></p>"
               "<h1>Sivua ei löydy</h1><p>Ohjesivua %1 ei ole tässä ohjeessa. Ohjeen kaikki "
               "sivut löytyvät sisällyksestä.</p></body></html>")
        .arg(name.fileName().toHtmlEscaped());
}

// Qt::Window keeps this a window of its own although it has a parent; without the flag it would be
// drawn inside the owner.
TOhje::TOhje(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("Ohje"));
    setWindowTitle(QStringLiteral("Tuiskuri ohje"));
    resize(760, 640);

    Selain = new HelpBrowser(this);
    const auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    Sisallys = button(QStringLiteral("Sisällys"), "Sisallys");
    Edellinen = button(QStringLiteral("Edellinen"), "Edellinen");
    Seuraava = button(QStringLiteral("Seuraava"), "Seuraava");
    Sulje = button(QStringLiteral("Sulje"), "Sulje");
    // A new browser has no history to move in; its signals, connected below, switch the two
    // buttons from then on.
    Edellinen->setEnabled(false);
    Seuraava->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Sisallys, Edellinen, Seuraava}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Sulje);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(Selain, 1);

    connect(Sisallys, &QPushButton::clicked, this, [this] { showContext(help::Contents); });
    connect(Edellinen, &QPushButton::clicked, Selain, &QTextBrowser::backward);
    connect(Seuraava, &QPushButton::clicked, Selain, &QTextBrowser::forward);
    connect(Sulje, &QPushButton::clicked, this, &QWidget::close);
    connect(Selain, &QTextBrowser::backwardAvailable, Edellinen, &QPushButton::setEnabled);
    connect(Selain, &QTextBrowser::forwardAvailable, Seuraava, &QPushButton::setEnabled);
}

void TOhje::showContext(int context) {
    showPage(help::pageOf(context));
}

void TOhje::showPage(const QUrl& page) {
    Selain->setSource(page);
    show();
    raise();
    activateWindow();
}

TOhje& showHelp(QWidget* from, int context) {
    QWidget* window = from->window();
    // Only direct children are searched, so the help window of a dialog below this window is not
    // taken for its own. Closing the help merely hides it, so the next call finds the same window
    // with its history.
    auto* ohje = window->findChild<TOhje*>(QStringLiteral("Ohje"), Qt::FindDirectChildrenOnly);
    if (!ohje) ohje = new TOhje(window);
    ohje->showContext(context);
    return *ohje;
}
