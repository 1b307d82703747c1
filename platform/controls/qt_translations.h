#pragma once

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

namespace ctl {

// Qt's Finnish catalogue. Qt 6 asks for the file dialog's type names ("Folder", "%1 File") in
// the context of its file icon provider, where the catalogue of Qt 6.4 does not have them yet:
// it still keeps them under the file dialog, where Qt 5 asked for them.
class QtFinnish : public QTranslator {
  public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && context && std::strcmp(context, "QAbstractFileIconProvider") == 0) {
            text = QTranslator::translate("QFileDialog", sourceText, disambiguation, n);
        }
        return text;
    }
};

// Qt's own texts in Finnish: the buttons and titles of the standard dialogs ("Kyllä", "Peru",
// "Tallenna nimellä") and the texts of the file dialog. The translations come with Qt's
// translation package; without it Qt's texts stay English. Call it right after the application
// object is made; false when the translations were not found.
inline bool installQtTranslations(QCoreApplication& app) {
    auto* translator = new QtFinnish(&app);
    if (!translator->load(QStringLiteral("qtbase_fi"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace ctl
