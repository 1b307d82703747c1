/*
 * Holds typed text to a character set, a length and a letter case. `validate` refuses a bad
 * character or an excess length outright but corrects the case in place, while `fixup` cuts the
 * text down to what fits.
 */
#include "platform/controls/cp1252_validator.h"

#include "platform/controls/field_link.h"
#include "platform/table/cp1252.h"
#include "platform/table/field.h"

namespace ctl {

Cp1252Validator::Cp1252Validator(QObject* parent) : QValidator(parent) {}

Cp1252Validator* Cp1252Validator::forField(const tbl::Field& field, QObject* parent) {
    auto* validator = new Cp1252Validator(parent);
    validator->setField(field);
    return validator;
}

void Cp1252Validator::setField(const tbl::Field& field) {
    caseMask_ = field.editMask;
    maxLength_ = editorMaxLength(field);
}

QString Cp1252Validator::converted(const QString& text) const {
    QString result = caseMask_.isEmpty() ? text : caseMask_.convertCase(text);
    if (upperCase_) {
        for (QChar& c : result) c = c.toUpper();
    }
    return result;
}

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    if (!tbl::cp1252::canEncode(input)) return Invalid;
    if (maxLength_ > 0 && input.size() > maxLength_) return Invalid;
    input = converted(input);
    return Acceptable;
}

void Cp1252Validator::fixup(QString& input) const {
    QString kept;
    for (const QChar c : input) {
        if (tbl::cp1252::canEncode(c)) kept.append(c);
    }
    if (maxLength_ > 0) kept.truncate(maxLength_);
    input = converted(kept);
}

}  // namespace ctl
