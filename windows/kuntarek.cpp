/*
 * Runs a window that edits the municipality table in a grid and searches it by the start of a
 * name. The grid exists only after attachData has bound the table: the constructor does this if
 * the data module is already there, otherwise openFromMenu does. Until then typing does nothing
 * and closing has nothing to store. Searching, closing and deleting first commit the open cell
 * editor and go no further if that fails.
 */
#include "windows/kuntarek.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "db/kisadata.h"
#include "platform/controls/cp1252_validator.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "windows/pictures.h"

Tkuntarek* kuntarek = nullptr;

Tkuntarek::Tkuntarek() {
    setObjectName(QStringLiteral("kuntarek"));
    setWindowTitle(QStringLiteral("Kunnat"));
    resize(318, 192);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(4, 4, 4, 4);
    column_->setSpacing(4);
    auto* search = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Haku "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(pictures::magnifier());
    teksti = new QLineEdit(this);
    teksti->setObjectName(QStringLiteral("teksti"));
    teksti->setToolTip(QStringLiteral(
        "Kirjoita tähän haettava teksti. Ohjelma hakee tekstin heti kun kentän sisältö muuttuu"));
    auto* validator = new ctl::Cp1252Validator(teksti);
    validator->setMaxLength(30);  // as long as a municipality's name can be
    teksti->setValidator(validator);
    Label1->setBuddy(teksti);
    Button1 = new QPushButton(QStringLiteral("Sulje"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    search->addWidget(Label1);
    search->addWidget(Image1);
    search->addWidget(teksti, 1);
    search->addWidget(Button1);
    column_->addLayout(search);

    connect(teksti, &QLineEdit::textChanged, this, [this] { tekstiChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    if (::Kisadata) attachData(*::Kisadata);
}

void Tkuntarek::attachData(TKisadata& data) {
    // A second call changes nothing, so the grid is built once and stays bound to the first data
    // module.
    if (data_) return;
    data_ = &data;
    DBGrid1 = new ctl::DBGrid(data.Table5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns(
        {{.field = QStringLiteral("Kuntanumero"),
          .title = QStringLiteral("Kuntanumero"),
          .width = 82,
          .alignment = Qt::AlignRight | Qt::AlignVCenter},
         {.field = QStringLiteral("Kunta"), .title = QStringLiteral("Kunta"), .width = 190}});
    DBGrid1->keyPressHook = [this](QKeyEvent* event) { return gridKey(event); };
    // The search row is already in the layout, so the grid goes in at index 0 to stand above it.
    column_->insertWidget(0, DBGrid1, 1);
    setTabOrder(DBGrid1, teksti);
    setTabOrder(teksti, Button1);
}

void Tkuntarek::openFromMenu() {
    if (!data_ && ::Kisadata) attachData(*::Kisadata);
    show();
    raise();
    activateWindow();
}

void Tkuntarek::tekstiChange() {
    if (!data_) return;
    const QString text = teksti->text();
    ctl::guarded(this, [this, &text] {
        // A value still in the cell editor must reach the row before the cursor leaves it. If the
        // commit fails, the throw ends the block before locate runs.
        if (!DBGrid1->commitEditor()) throw tbl::SilentAbort();
        data_->Table5.locate(QStringLiteral("Kunta"), text,
                             {.prefix = true, .caseInsensitive = true});
    });
}

void Tkuntarek::Button1Click() {
    close();
}

void Tkuntarek::closeEvent(QCloseEvent* event) {
    // An unbound window counts as stored and closes. Otherwise a failed commit or an exception
    // from checkBrowseMode makes this false, and the window stays open on the unsaved row.
    const bool stored = !data_ || ctl::guarded(this, [this] {
        if (!DBGrid1->commitEditor()) throw tbl::SilentAbort();
        data_->Table5.checkBrowseMode();
    });
    if (stored) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool Tkuntarek::gridKey(QKeyEvent* event) {
    if (event->key() != Qt::Key_Delete || !(event->modifiers() & Qt::ControlModifier)) {
        return false;
    }
    deleteRow();
    return true;
}

// Reached only through the key hook that attachData installs, so data_ and DBGrid1 are set here.
void Tkuntarek::deleteRow() {
    tbl::Table& municipalities = data_->Table5;
    if (!DBGrid1->commitEditor()) return;
    // An empty table has nothing to delete, but a new row being inserted into it may still be
    // discarded.
    if (municipalities.isEmpty() && municipalities.state() != tbl::State::Insert) return;
    const QString question =
        QStringLiteral("Poistetaanko kunta %1?").arg(data_->Table5Kunta->asString());
    const msg::Asking asking{.title = QStringLiteral("Vahvistus")};
    if (msg::confirm(this, question, QMessageBox::Yes | QMessageBox::No, asking) !=
        QMessageBox::Yes) {
        return;
    }
    ctl::guarded(this, [&municipalities] { municipalities.deleteRecord(); });
}
