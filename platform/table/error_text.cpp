/*
 * Maps SQLite's result codes to Finnish sentences and builds the table engine's messages from
 * them. The lookup first picks out extended codes with a wording of their own, then falls back to
 * the primary code, and hands constraint failures on with the full code. The message functions
 * nest, file around reason around cause, and the exception keeps the file and the reason
 * separately as well.
 */
#include "platform/table/error_text.h"

#include "platform/table/errors.h"

#include <sqlite3.h>

#include <QStringList>
#include <cerrno>

namespace tbl {

namespace {

// The fields that SQLite names after a constraint's text, "…: kisarivi.Kutsu, kisarivi.Pvm",
// without their tables: "Kutsu, Pvm". Empty when it names none.
QString constraintFields(const QString& engineText) {
    // The last colon is taken, since the list of fields ends the text; without one there are no
    // fields and the caller uses a general wording.
    const qsizetype colon = engineText.lastIndexOf(QLatin1String(": "));
    if (colon < 0) return {};
    QStringList fields;
    for (const QString& name : engineText.mid(colon + 2).split(QLatin1String(", "))) {
        // lastIndexOf() gives -1 for a name without a dot, so the cut then starts at 0 and keeps
        // the whole name.
        fields << name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).trimmed();
    }
    fields.removeAll(QString());
    return fields.join(QLatin1String(", "));
}

QString constraintCause(int extendedCode, const QString& engineText) {
    const QString fields = constraintFields(engineText);
    // Needs the extended code: a bare SQLITE_CONSTRAINT, 19, matches no case and gets the general
    // text at the end.
    switch (extendedCode) {
        case SQLITE_CONSTRAINT_NOTNULL:
            return fields.isEmpty() ? QStringLiteral("pakollisen kentän arvo puuttuu")
                                    : QStringLiteral("arvo puuttuu kentästä %1").arg(fields);
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return fields.isEmpty()
                       ? QStringLiteral("sama arvo on jo toisella rivillä")
                       : QStringLiteral("kentän %1 arvo on jo toisella rivillä").arg(fields);
        case SQLITE_CONSTRAINT_CHECK:
            return QStringLiteral("arvo ei täytä tiedoston ehtoa");
        case SQLITE_CONSTRAINT_TRIGGER:
            return QStringLiteral("tiedostoon lisätty sääntö (trigger) esti muutoksen");
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return QStringLiteral("rivi viittaa riviin, jota ei ole");
        default:
            return QStringLiteral("muutos rikkoo tiedoston ehtoja");
    }
}

}  // namespace

// One function, so that SQLITE_FULL and an input/output error from lack of space read alike.
QString diskFullCause() {
    return QStringLiteral(
        "levy on täynnä; QSOja ei voi tallentaa ennen kuin levyltä vapautetaan tilaa");
}

QString storageCause(int extendedCode, int systemErrno, const QString& engineText) {
    // These two share their low byte with SQLITE_READONLY, so they must be tested before the
    // masked switch below, which would give them the plain read-only text.
    switch (extendedCode) {
        case SQLITE_READONLY_DIRECTORY:
            return QStringLiteral("hakemistoon ei voi kirjoittaa");
        case SQLITE_READONLY_DBMOVED:
            return QStringLiteral("tiedosto on siirretty tai poistettu ohjelman ollessa käynnissä");
        default:
            break;
    }
    // Extended codes carry the primary code in their low byte: SQLITE_CONSTRAINT_NOTNULL is 1299,
    // and 1299 & 0xff is 19, SQLITE_CONSTRAINT.
    switch (extendedCode & 0xff) {
        case SQLITE_FULL:
            return diskFullCause();
        case SQLITE_READONLY:
            return QStringLiteral("tiedosto on vain luettavissa");
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return QStringLiteral("tiedostoon ei ole käyttöoikeutta");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("tiedosto on toisen ohjelman käytössä");
        case SQLITE_CONSTRAINT:
            return constraintCause(extendedCode, engineText);
        case SQLITE_IOERR:
            // A call that ran out of space (an fsync, a truncate) is an input/output error.
            if (systemErrno == ENOSPC || systemErrno == EDQUOT) return diskFullCause();
            return QStringLiteral("tiedoston luku tai kirjoitus levylle epäonnistui");
        case SQLITE_CORRUPT:
            return QStringLiteral("tiedosto on vioittunut");
        case SQLITE_NOTADB:
            return QStringLiteral("tiedosto ei ole tietokanta");
        case SQLITE_CANTOPEN:
            return QStringLiteral("tiedostoa ei löydy tai sitä ei voi avata");
        case SQLITE_PROTOCOL:
            return QStringLiteral("tiedoston lukitus epäonnistui");
        case SQLITE_NOMEM:
            return QStringLiteral("muisti loppui");
        case SQLITE_TOOBIG:
            return QStringLiteral("arvo on liian suuri");
        case SQLITE_MISMATCH:
            return QStringLiteral("arvo on väärää tyyppiä");
        case SQLITE_SCHEMA:
            return QStringLiteral("tiedoston rakenne muuttui kesken toiminnon");
        case SQLITE_ABORT:
        case SQLITE_INTERRUPT:
            return QStringLiteral("toiminto keskeytettiin");
        default:
            return QStringLiteral("tietokantavirhe");
    }
}

QString storageReason(const QString& cause, const QString& engineText) {
    // Without an engine text the cause stands alone, with no empty brackets after it.
    if (engineText.isEmpty()) return cause;
    return cause + QStringLiteral(" (") + engineText + QLatin1Char(')');
}

QString storageMessage(const QString& file, const QString& cause, const QString& engineText) {
    return file + QStringLiteral(": ") + storageReason(cause, engineText);
}

// message() equals file() + ": " + reason(), because both texts come from storageReason() with the
// same arguments.
StorageError::StorageError(const QString& file, const QString& cause, const QString& engineText)
    : EngineError(storageMessage(file, cause, engineText)),
      file_(file),
      reason_(storageReason(cause, engineText)) {}

}  // namespace tbl
